#pragma once

// The sound server's client and the decoders behind it live in a module beside the program, loaded when
// the first sound plays: the program starts without mapping their fifteen libraries, and a timer that never
// sounds never loads them.
#include "sound/SoundBackend.h"

// In a folder of its own beside the program, so that packaging tools do not take it for a system library.
inline constexpr char SoundModuleFile[] = "modules/orvandel-timer-sound.so";
inline constexpr char SoundModuleEntry[] = "orvandelCreateSoundBackend";

// The module's one entry point: a new backend, owned by the caller, which tells `onFailure` of the sounds
// the sound path cannot start; nullptr, with the reason in `problem`, where the backend itself cannot start
// (its thread).
extern "C" SoundBackend *orvandelCreateSoundBackend(const SoundPathFailure &onFailure, QString &problem);
