/*
 * Names the sound folder under the user's data home without creating it.
 */
#include "platform/WavSounds.h"

#include "platform/XdgFolders.h"

QString userSoundFolder() { return xdgDataHome() + QStringLiteral("/orvandel-timer/sounds"); }
