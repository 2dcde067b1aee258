/*
 * Turns a sound name into calls on a backend and falls back step by step until one succeeds. An
 * alias is tried as its theme sounds, any other name as a file; when that fails, the default theme
 * sounds follow, and last the alarm file beside the program. One player, made at the first play or
 * when a backend is installed, serves the whole program and owns its backend.
 */
#include "platform/SoundPlayer.h"

#include "platform/CanberraBackend.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <optional>

namespace {
const QStringList defaultSoundIds = {QStringLiteral("bell-window-system"), QStringLiteral("bell")};

// Windows sound-event aliases and the XDG sound-theme ids that stand for them, best first.
std::optional<QStringList> eventIdsForAlias(const QString &name)
{
    // Keys must be in lower case, because the name is lowered before the lookup; an upper-case key
    // would never be found.
    static const QHash<QString, QStringList> aliases = {
        {QStringLiteral("systemstart"), {QStringLiteral("desktop-login"), QStringLiteral("service-login")}},
        {QStringLiteral("systemexit"), {QStringLiteral("desktop-logout"), QStringLiteral("service-logout")}},
        {QStringLiteral("appgpfault"), {QStringLiteral("dialog-error")}},
        {QStringLiteral("systemexclamation"), {QStringLiteral("dialog-warning")}},
        {QStringLiteral("systemasterisk"), {QStringLiteral("dialog-information")}},
        {QStringLiteral("systemquestion"), {QStringLiteral("dialog-question"), QStringLiteral("window-question")}},
        {QStringLiteral(".default"), defaultSoundIds},
        {QStringLiteral("restoreup"), {QStringLiteral("window-unmaximized")}},
        {QStringLiteral("restoredown"), {QStringLiteral("window-unminimized")}},
        {QStringLiteral("minimize"), {QStringLiteral("window-minimized")}},
        {QStringLiteral("maximize"), {QStringLiteral("window-maximized")}},
        {QStringLiteral("menucommand"), {QStringLiteral("menu-click")}},
        {QStringLiteral("menupopup"), {QStringLiteral("menu-popup")}},
        {QStringLiteral("mailbeep"), {QStringLiteral("message-new-email"), QStringLiteral("message")}},
    };
    // Sound-event names are not case-sensitive on Windows either.
    const auto found = aliases.constFind(name.toLower());
    if (found == aliases.constEnd())
        return std::nullopt;
    return *found;
}

std::unique_ptr<SoundPlayer> &programPlayer()
{
    static std::unique_ptr<SoundPlayer> player;
    return player;
}
} // namespace

SoundPlayer::SoundPlayer(std::unique_ptr<SoundBackend> backend) : backend(std::move(backend)) {}

void SoundPlayer::play(const QString &name)
{
    backend->cancel();
    // A known alias is never tried as a file, even if a file of that name exists. "SystemQuestion"
    // tries dialog-question, then window-question, then the default sounds.
    if (const auto eventIds = eventIdsForAlias(name)) {
        if (playFirstEvent(*eventIds))
            return;
    } else if (!name.isEmpty()) {
        // The backend gets an absolute path, so a relative name is resolved against the directory
        // current at this moment. An empty name skips both branches and plays the default.
        const QFileInfo file(name);
        if (file.isFile() && backend->playFile(file.absoluteFilePath()))
            return;
    }
    playDefault();
}

bool SoundPlayer::playFirstEvent(const QStringList &eventIds)
{
    // The order of the list is the order of preference: the first id the backend accepts ends the
    // search.
    for (const QString &id : eventIds) {
        if (backend->playEvent(id))
            return true;
    }
    return false;
}

void SoundPlayer::playDefault()
{
    // The result of this last resort is dropped, since nothing is left to try and callers are told
    // nothing.
    if (!playFirstEvent(defaultSoundIds))
        backend->playFile(programFolder() + QStringLiteral("sounds/alarm.wav"));
}

void playSound(const QString &name)
{
    auto &player = programPlayer();
    if (!player)
        player = std::make_unique<SoundPlayer>(std::make_unique<CanberraBackend>());
    player->play(name);
}

void installSoundBackend(std::unique_ptr<SoundBackend> backend)
{
    // Replaces the whole player; an earlier one is destroyed together with the backend it owns.
    programPlayer() = std::make_unique<SoundPlayer>(std::move(backend));
}
