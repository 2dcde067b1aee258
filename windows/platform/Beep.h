#pragma once

#include <functional>

// The system's default beep, as for a keystroke that a field refuses.
void beep();

// Replaces what beep() does, so that tests can count beeps; an empty handler brings back the system's.
void setBeepHandler(std::function<void()> handler);
