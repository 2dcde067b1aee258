#pragma once

#include <windows.h>

// The size of a window's client area.
SIZE clientSize(HWND window);

// Gives a window the outer size that leaves a client area of `size` inside its frame, its top-left corner
// kept. The frame is measured on the window as the system has framed it: a frame predicted from the style
// alone (AdjustWindowRectEx) can miss what the system adds, such as a padded border or a taller caption.
void setClientSize(HWND window, SIZE size);
