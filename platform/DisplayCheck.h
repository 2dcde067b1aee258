#pragma once

#include <optional>
#include <string>

// Why none of the platforms Qt would try can show windows (X11 without a reachable X display, Wayland
// without a reachable compositor), or nothing when one of them can or when a platform that needs no
// display (offscreen, ...) was chosen. Qt itself would abort with a core dump and several lines of its
// own; the program reports this reason in one line and stops instead.
std::optional<std::string> displayProblem();

// Whether the X display named by DISPLAY answers.
bool x11Reachable();
