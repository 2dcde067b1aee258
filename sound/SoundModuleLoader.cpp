#include "sound/SoundModuleLoader.h"

#include "platform/Beep.h"
#include "platform/ProgramFolder.h"
#include "sound/ModuleFile.h"
#include "sound/SoundModule.h"

#include <QCoreApplication>
#include <cstdio>
#include <dlfcn.h>

namespace {
class BellSoundBackend : public SoundBackend {
public:
    void play(const SoundChain &) override { beep(); }
};

using CreateBackend = SoundBackend *(*)(const SoundPathFailure &, QString &);

void sayWhyTheBell(const QString &problem)
{
    std::fprintf(stderr, "orvandel-timer: sounds fall back to the bell: %s\n", qPrintable(problem));
}

// From the sound thread: the line and the bell come on the program's thread, which owns the bell.
void ringTheBellFor(const QString &problem)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application,
            [problem] {
                sayWhyTheBell(problem);
                beep();
            },
            Qt::QueuedConnection);
}

// The loader's own words, naming the module by its path rather than by the open file it was loaded from.
QString loaderError(const ModuleFile &file)
{
    return QString::fromLocal8Bit(dlerror()).replace(QString::fromLatin1(file.loaderName()), file.path());
}

QString giveUp(const ModuleFile &file, void *module)
{
    const QString error = loaderError(file);
    dlclose(module);
    return error;
}
} // namespace

LoadedSoundModule loadSoundModuleFrom(const ModuleFile &file)
{
    if (const QString problem = file.problem(); !problem.isEmpty())
        return {nullptr, problem};
    // Never unloaded once it gave a backend: the backend's thread and code must outlive every sound.
    void *module = dlopen(file.loaderName().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return {nullptr, loaderError(file)};
    const auto create = reinterpret_cast<CreateBackend>(dlsym(module, SoundModuleEntry));
    if (!create)
        return {nullptr, giveUp(file, module)};
    QString problem;
    std::unique_ptr<SoundBackend> backend(create(ringTheBellFor, problem));
    if (!backend)
        dlclose(module);
    return {std::move(backend), problem};
}

std::unique_ptr<SoundBackend> loadSoundModule(const ModuleFile &file)
{
    LoadedSoundModule module = loadSoundModuleFrom(file);
    if (module.backend)
        return std::move(module.backend);
    sayWhyTheBell(module.problem);
    return std::make_unique<BellSoundBackend>();
}

const ModuleFile &soundModuleBesideProgram()
{
    static const ModuleFile file(programFolder() + QString::fromLatin1(SoundModuleFile));
    return file;
}
