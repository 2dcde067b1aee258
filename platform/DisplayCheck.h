#pragma once

#include <optional>
#include <string>

// Why the X display that Qt is about to use cannot be reached, or nothing when it can be, when Wayland
// may be used instead, or when another platform (offscreen, ...) was chosen. Qt itself would abort with
// a core dump on an unreachable display; the program reports this reason and stops instead.
std::optional<std::string> displayProblem();

// Whether the X display named by DISPLAY answers.
bool x11Reachable();
