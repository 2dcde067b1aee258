#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

// Plays a sound event's alias ("SystemStart", ".Default", ...) or a WAV file's name, found against the
// current directory (or a full path), and returns at once; a new sound cuts off the last. Aliases go to
// Windows as they are. A file is read here, through the wide-character functions, checked and played from
// memory, so that neither a damaged header nor a name outside the system's code page reaches Windows' own
// file handling; a file that cannot be read or played gives the system's default sound, ".Default". The
// result is not examined.
void playSound(std::u16string_view name);

// Replaces what playSound() does, so that tests can see the names asked for; an empty handler brings back
// the system's playback.
void setSoundHandler(std::function<void(std::u16string_view)> handler);

// What playSound() asks of Windows: the sound and the flags of one PlaySoundW call (a null sound stops the
// playing one; with SND_MEMORY the sound is a whole WAV file in memory, valid until the next call).
// Replaces the call, so that tests can see what is asked; an empty function brings back PlaySoundW.
using SystemPlayback = std::function<void(const void *sound, DWORD flags)>;
void setSystemPlayback(SystemPlayback playback);
