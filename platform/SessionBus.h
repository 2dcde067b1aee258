#pragma once

#include <chrono>
#include <string_view>

// Marks the session bus as absent (libdbus's "disabled:") where Qt's D-Bus support would otherwise hold up
// or outlive the program: where none is set, libdbus would launch one (dbus-launch and a dbus-daemon) that
// lives on after the program; where the one set takes connections and does not answer, Qt's accessibility
// support waits on it without end while the first window is built. A bus that answers, or that cannot be
// reached at all (libdbus gives that up at once), is kept. Must run before the application object exists.
void preventSessionBusAutoLaunch();

// Whether some bus of a D-Bus address list ("unix:path=...;tcp:host=...,port=...") takes a connection and
// then does not answer the authentication within `limit`. Transports that cannot be tried without side
// effects count as answering.
bool sessionBusIsSilent(std::string_view addresses, std::chrono::milliseconds limit);
