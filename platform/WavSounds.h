#pragma once

#include <QString>

// The user's own alarm sounds: $XDG_DATA_HOME/orvandel-timer/sounds, ~/.local/share/… by default. Users
// can fill it without root, and removing the package leaves it alone.
QString userSoundFolder();
