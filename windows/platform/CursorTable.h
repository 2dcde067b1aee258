#pragma once

#include <windows.h>

// The program's cursors by number, the number being what a control names as the cursor it shows.
// Registering under a number destroys and replaces what was there; registering a null handle only removes
// it. The table owns the handles and destroys them when the program ends.
void registerCursor(int number, HCURSOR cursor);

// The cursor registered under `number`, or the system's arrow when there is none.
HCURSOR cursorFor(int number);
