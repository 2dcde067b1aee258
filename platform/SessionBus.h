#pragma once

// Where no session bus is set, Qt's D-Bus support would have libdbus launch one (dbus-launch and a
// dbus-daemon) that lives on after the program. Marks the session bus as absent instead; a set one is kept.
// Must run before the application object exists.
void preventSessionBusAutoLaunch();
