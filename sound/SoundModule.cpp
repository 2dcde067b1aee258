#include "sound/SoundModule.h"

#include "sound/PulseSoundBackend.h"

extern "C" __attribute__((visibility("default"))) SoundBackend *orvandelCreateSoundBackend()
{
    return new PulseSoundBackend;
}
