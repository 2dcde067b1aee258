#pragma once

#include <QByteArray>
#include <QString>

// Where the program's windows go. They place themselves (the countdown window in the screen's centre, the
// settings dialog where it was last), and their whole look relies on a title bar the window manager
// draws: X11 allows both, Wayland neither. So where an X server answers (XWayland runs on every Wayland
// desktop), the program runs on X11, even in a Wayland session; where only a Wayland compositor answers,
// on Wayland. A platform chosen through QT_QPA_PLATFORM is kept, and only checked.
struct DisplayChoice {
    // "xcb" or "wayland" to ask Qt for; empty to leave the choice to Qt.
    QByteArray platform;
    // Why none of the platforms to try can show windows; empty when one can. Qt itself would hang on a
    // server that does not answer, or abort with a core dump and several lines of its own.
    QString problem;
};

// Asks the display servers of the platforms to try, in turn, each for a bounded time (DisplayAnswerWait).
// A platform that needs no display (offscreen, vnc, ...) is taken as it is; one that shows nothing
// (offscreen, minimal) only before any display in the list, never as the fallback of one that cannot be
// reached.
DisplayChoice chooseDisplay();
