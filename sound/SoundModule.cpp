#include "sound/SoundModule.h"

#include "sound/PulseSoundBackend.h"

extern "C" __attribute__((visibility("default"))) SoundBackend *
orvandelCreateSoundBackend(const SoundPathFailure &onFailure, QString &problem)
{
    try {
        return new PulseSoundBackend(onFailure);
    } catch (const std::exception &error) {
        // No thread for it (the address space or the process limit is spent), or no memory.
        problem = QStringLiteral("the sound thread cannot start: ") + QString::fromLocal8Bit(error.what());
        return nullptr;
    }
}
