#pragma once

// The sound server's client and the decoders behind it live in a module beside the program, loaded when
// the first sound plays: the program starts without mapping their two dozen libraries, and a timer that
// never sounds never loads them.
#include "platform/SoundBackend.h"

// In a folder of its own beside the program, so that packaging tools do not take it for a system library.
#define ORVANDEL_SOUND_MODULE_FILE "modules/orvandel-timer-sound.so"
#define ORVANDEL_SOUND_MODULE_ENTRY "orvandelCreateSoundBackend"

// The module's one entry point: a new backend, owned by the caller.
extern "C" SoundBackend *orvandelCreateSoundBackend();
