#pragma once

#include "platform/SoundBackend.h"

#include <QString>
#include <memory>

// Plays a sound by name, asynchronously, the way the windows expect: a Windows sound-event alias
// ("SystemStart", ".Default", "MailBeep", ...) first, then a WAV file name resolved against the current
// directory, otherwise the default sound, so that an alarm is never silent. A new play cuts off the
// last one. Nothing is reported back.
class SoundPlayer {
public:
    explicit SoundPlayer(std::unique_ptr<SoundBackend> backend);

    void play(const QString &name);

private:
    bool playFirstEvent(const QStringList &eventIds);
    void playDefault();

    std::unique_ptr<SoundBackend> backend;
};

// The program's player. Its backend is libcanberra unless one was installed before the first play.
void playSound(const QString &name);
void installSoundBackend(std::unique_ptr<SoundBackend> backend);
