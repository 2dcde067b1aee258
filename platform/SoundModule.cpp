/*
 * Creates the sound backend under an unmangled, exported name, so that it can be looked up at run
 * time.
 */
#include "platform/SoundModule.h"

#include "platform/PulseSoundBackend.h"

extern "C" __attribute__((visibility("default"))) SoundBackend *orvandelCreateSoundBackend()
{
    return new PulseSoundBackend;
}
