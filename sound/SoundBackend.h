#pragma once

#include "sound/SoundChain.h"

// What actually makes a sound.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    // Cuts off the program's sound that still plays and plays the first playable sound of `chain`.
    // Returns at once, whatever the sound server does; nothing is reported back.
    virtual void play(const SoundChain &chain) = 0;
};
