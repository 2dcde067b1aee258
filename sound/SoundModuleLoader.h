#pragma once

#include "sound/SoundBackend.h"

#include <memory>

// The backend of the sound module beside the program. Where the module is missing or cannot be loaded,
// says so once on standard error and gives a backend that rings the system bell instead, so that an alarm
// is never silent.
std::unique_ptr<SoundBackend> loadSoundModule();
