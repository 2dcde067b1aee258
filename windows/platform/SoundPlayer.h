#pragma once

#include <functional>
#include <string_view>

// Plays a sound event's alias ("SystemStart", ".Default", ...) or a WAV file's name, found against the
// current directory, and returns at once. Windows plays its default sound for a name it cannot find; the
// result is not examined.
void playSound(std::u16string_view name);

// Replaces what playSound() does, so that tests can see the names asked for; an empty handler brings back
// the system's playback.
void setSoundHandler(std::function<void(std::u16string_view)> handler);
