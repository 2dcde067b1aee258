#pragma once

#include "sound/SoundBackend.h"

#include <QString>
#include <memory>

// Turns a sound name the way the windows give it into the sounds to try: a Windows sound-event alias
// ("SystemStart", ".Default", "MailBeep", ...) first, then a WAV file name resolved against the current
// directory; either followed by the default sound, and that by the bundled alarm, so that an alarm is
// never silent.
SoundChain soundChainFor(const QString &name);

// Plays a sound by name through the program's backend: returns at once, cuts off the last sound, reports
// nothing. The backend is the sound module's unless one was installed before the first play.
void playSound(const QString &name);
void installSoundBackend(std::unique_ptr<SoundBackend> backend);
