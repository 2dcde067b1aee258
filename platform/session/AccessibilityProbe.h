#pragma once

#include <chrono>

// How long the session bus may take to say whether an assistive technology is on. Only a hung bus makes the
// start wait that long.
inline constexpr std::chrono::milliseconds AccessibilityAnswerWait{500};

// Whether the session bus of DBUS_SESSION_BUS_ADDRESS says, within AccessibilityAnswerWait, that a screen
// reader or another assistive technology is on (org.a11y.Status, the question Qt's accessibility bridge asks
// too). Asked in a child process that is ended at the deadline, since a D-Bus client waits up to 25 s for
// every answer; the accessibility bus is not started for the question. No address: no.
bool assistiveTechnologyIsOn();
