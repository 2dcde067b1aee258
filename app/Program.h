#pragma once

#include <functional>

// The whole run of the program, from its first step to the end of its message loop: chooses the display,
// keeps the session bus from Qt where no screen reader needs it, starts the application object, creates
// both windows and shows the countdown window. Returns the exit status.
// `beforeShow`, where given, runs once both windows exist, just before the countdown window is shown: the
// benchmark programs set up their measurement there, so that they measure the program's own start-up.
// Returning false from it ends the run with status 2.
int runProgram(int argc, char **argv, const std::function<bool()> &beforeShow = {});
