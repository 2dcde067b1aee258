#include "sound/SoundPlayer.h"

#include "platform/ProgramFolder.h"
#include "sound/SoundModuleLoader.h"

#include <QDir>
#include <QHash>
#include <QStringList>
#include <optional>

namespace {
const QStringList defaultSoundIds = {QStringLiteral("bell-window-system"), QStringLiteral("bell")};

// Windows sound-event aliases and the XDG sound-theme ids that stand for them, best first.
std::optional<QStringList> eventIdsForAlias(const QString &name)
{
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

void appendThemeSounds(SoundChain &chain, const QStringList &ids)
{
    for (const QString &id : ids) {
        const SoundCandidate candidate{SoundCandidate::Kind::ThemeSound, id};
        if (!chain.contains(candidate))
            chain.append(candidate);
    }
}

std::unique_ptr<SoundBackend> &programBackend()
{
    static std::unique_ptr<SoundBackend> backend;
    return backend;
}
} // namespace

QString SoundCandidate::describe() const
{
    return (kind == Kind::ThemeSound ? QStringLiteral("event:") : QStringLiteral("file:")) + name;
}

SoundChain soundChainFor(const QString &name)
{
    SoundChain chain;
    if (const auto eventIds = eventIdsForAlias(name))
        appendThemeSounds(chain, *eventIds);
    else if (!name.isEmpty())
        chain.append({SoundCandidate::Kind::File, QDir::current().absoluteFilePath(name)});
    appendThemeSounds(chain, defaultSoundIds);
    chain.append({SoundCandidate::Kind::File, programFolder() + QStringLiteral("sounds/alarm.wav")});
    return chain;
}

void playSound(const QString &name)
{
    auto &backend = programBackend();
    if (!backend)
        backend = loadSoundModule(soundModuleBesideProgram());
    backend->play(soundChainFor(name));
}

void installSoundBackend(std::unique_ptr<SoundBackend> backend) { programBackend() = std::move(backend); }
