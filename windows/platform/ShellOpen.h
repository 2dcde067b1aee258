#pragma once

#include <functional>
#include <string_view>

// Hands a document name to the shell to be opened, shown normally; straight to the shell's own open,
// never through a command interpreter. The outcome is not examined.
void shellOpen(std::u16string_view name);

// Replaces what shellOpen() does, so that tests can see the names handed over; an empty handler brings
// back the shell.
void setShellOpenHandler(std::function<void(std::u16string_view)> handler);
