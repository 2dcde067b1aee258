#pragma once

#include <QCursor>
#include <optional>

// The program's cursors by number, the number being what a control names as the cursor it shows.
// Registering under a number replaces what was there; registering nothing only removes it.
void registerCursor(int number, std::optional<QCursor> cursor);

// The cursor registered under `number`, or the default arrow when there is none.
QCursor cursorFor(int number);
