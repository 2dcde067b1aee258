#include "sound/SoundModuleLoader.h"

#include "platform/Beep.h"
#include "platform/ProgramFolder.h"
#include "sound/SoundModule.h"

#include <QLibrary>
#include <cstdio>

namespace {
class BellSoundBackend : public SoundBackend {
public:
    void play(const SoundChain &) override { beep(); }
};

using CreateBackend = SoundBackend *(*)();
} // namespace

std::unique_ptr<SoundBackend> loadSoundModule()
{
    // Never unloaded: the backend's thread and code must outlive every sound.
    QLibrary module(programFolder() + QString::fromLatin1(SoundModuleFile));
    if (const auto create = reinterpret_cast<CreateBackend>(module.resolve(SoundModuleEntry)))
        return std::unique_ptr<SoundBackend>(create());
    std::fprintf(stderr, "orvandel-timer: sounds fall back to the bell: %s\n", qPrintable(module.errorString()));
    return std::make_unique<BellSoundBackend>();
}
