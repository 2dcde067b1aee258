#include "sound/SoundModuleLoader.h"

#include "platform/Beep.h"
#include "platform/ProgramFolder.h"
#include "sound/ModuleFile.h"
#include "sound/SoundModule.h"

#include <QFile>
#include <cstdio>
#include <dlfcn.h>

namespace {
class BellSoundBackend : public SoundBackend {
public:
    void play(const SoundChain &) override { beep(); }
};

using CreateBackend = SoundBackend *(*)();

// The loader's own words name the file and the reason.
QString loaderError() { return QString::fromLocal8Bit(dlerror()); }

QString giveUp(void *module)
{
    const QString error = loaderError();
    dlclose(module);
    return error;
}
} // namespace

LoadedSoundModule loadSoundModuleFrom(const QString &path)
{
    if (const QString problem = moduleFileProblem(path); !problem.isEmpty())
        return {nullptr, problem};
    // Never unloaded once it gave a backend: the backend's thread and code must outlive every sound.
    void *module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return {nullptr, loaderError()};
    const auto create = reinterpret_cast<CreateBackend>(dlsym(module, SoundModuleEntry));
    if (!create)
        return {nullptr, giveUp(module)};
    return {std::unique_ptr<SoundBackend>(create()), {}};
}

std::unique_ptr<SoundBackend> loadSoundModule()
{
    LoadedSoundModule module = loadSoundModuleFrom(programFolder() + QString::fromLatin1(SoundModuleFile));
    if (module.backend)
        return std::move(module.backend);
    std::fprintf(stderr, "orvandel-timer: sounds fall back to the bell: %s\n", qPrintable(module.problem));
    return std::make_unique<BellSoundBackend>();
}
