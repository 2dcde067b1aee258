#pragma once

#include <windows.h>

#include <string_view>

// A system message box over the whole program: caption = the application title, one OK button, `icon`
// one of the MB_ICON flags or 0, centred on the screen by its outer frame (the system would centre it over
// its owner). Returns when the box is dismissed.
void showMessageBox(std::u16string_view text, UINT icon);
