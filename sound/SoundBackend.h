#pragma once

#include "sound/SoundChain.h"

#include <QString>
#include <functional>

// Told why a sound cannot start where the sound path itself fails (the sound server's client library, the
// memory it needs), from the sound thread: the program then says so and rings the bell, so that an alarm
// is never silent. A server that is not there or does not answer is no such failure.
using SoundPathFailure = std::function<void(const QString &problem)>;

// What actually makes a sound.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    // Cuts off the program's sound that still plays and plays the first playable sound of `chain`.
    // Returns at once, whatever the sound server does; nothing is reported back.
    virtual void play(const SoundChain &chain) = 0;
};
