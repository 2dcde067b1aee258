#pragma once

#include <vector>

// The command line for the application object, with the windowing platform the program prefers put in
// front. The windows place themselves (the countdown window in the screen's centre, the settings dialog
// where it was last), and their whole look relies on a title bar the window manager draws: X11 allows
// both, Wayland neither. So where an X server answers (XWayland runs on every Wayland desktop), the
// program runs on X11, even in a Wayland session; where only a Wayland display is announced, on Wayland.
// A platform chosen through QT_QPA_PLATFORM, or on the command line after it, is kept. Passed as an
// argument rather than through the environment, so that programs started from the timer (a browser for
// a link) still choose for themselves.
class PlatformArguments {
public:
    PlatformArguments(int argc, char **argv);

    // As Qt wants them: a count it may change, and a null-terminated list it may reorder.
    int &count() { return argumentCount; }
    char **values() { return arguments.data(); }

private:
    std::vector<char *> arguments;
    int argumentCount = 0;
};
