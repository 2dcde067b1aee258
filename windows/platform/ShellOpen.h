#pragma once

#include <string_view>

// Hands a document name to the shell to be opened, shown normally; straight to the shell's own open,
// never through a command interpreter. The outcome is not examined.
void shellOpen(std::u16string_view name);
