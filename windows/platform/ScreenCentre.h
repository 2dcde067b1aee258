#pragma once

#include <windows.h>

// Moves a window so that its outer frame stands in the centre of the primary screen, never off its top or
// left edge.
void centreOnScreen(HWND window);
