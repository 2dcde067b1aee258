#pragma once

#include "sound/SoundBackend.h"

#include <QString>
#include <memory>

// A module's backend, or why there is none: the module's file and the reason, in one line.
struct LoadedSoundModule {
    std::unique_ptr<SoundBackend> backend;
    QString problem;
};

// Loads the sound module at `path`, which stays loaded, and makes its backend. The file is checked before
// the dynamic loader sees it (moduleFileProblem), so that a damaged install costs the sound, never a
// hang or the program.
LoadedSoundModule loadSoundModuleFrom(const QString &path);

// The backend of the sound module beside the program. Where the module is missing or cannot be loaded,
// says so once on standard error and gives a backend that rings the system bell instead, so that an alarm
// is never silent.
std::unique_ptr<SoundBackend> loadSoundModule();
