#pragma once

#include "platform/session/EnvironmentOverride.h"

// Keeps Qt's own use of D-Bus, the accessibility bridge that the first window's widgets wake, off the
// session bus. Qt makes that connection and each call on it from the GUI thread and waits for the answer
// there, for up to 25 s a call, so a bus that hangs at any point, even one that answered at first, would
// keep the window, and the count with it, away; where no bus is set, libdbus would launch one (dbus-launch
// and a dbus-daemon) that lives on after the program. The price: screen readers do not see the windows, so
// the program shields itself only where no assistive technology is on (AccessibilityProbe).
class SessionBusShield {
public:
    // Before the application object exists: hides the user's bus from Qt.
    SessionBusShield();

    // Once the application object exists: Qt takes its session bus now, finds none, and keeps to that for
    // the rest of the run; the user's bus goes back into the environment for the programs the timer starts
    // (a browser for the link).
    void settle() const;

private:
    EnvironmentOverride address;
};
