#pragma once

#include "sound/SoundBackend.h"

#include <QString>
#include <memory>

class ModuleFile;

// A module's backend, or why there is none: the module's file and the reason, in one line.
struct LoadedSoundModule {
    std::unique_ptr<SoundBackend> backend;
    QString problem;
};

// Loads the sound module from its open file, which stays loaded, and makes its backend. The file is
// checked before the dynamic loader sees it (ModuleFile::problem), so that a damaged install costs the
// sound, never a hang or the program. A sound the backend cannot start later (SoundPathFailure) is said in
// one line on standard error and rings the bell.
LoadedSoundModule loadSoundModuleFrom(const ModuleFile &file);

// The backend of the sound module in `file`. Where the module is missing, cannot be loaded or cannot start
// its backend, says so once on standard error and gives a backend that rings the system bell instead, so
// that an alarm is never silent.
std::unique_ptr<SoundBackend> loadSoundModule(const ModuleFile &file);

// The sound module beside the program, opened (not loaded) at the first call and kept open for the rest
// of the run. The program calls it at start-up: an update or a tidy user may rename or remove the
// program's folder while a count runs, and the module is only loaded at the first sound.
const ModuleFile &soundModuleBesideProgram();
