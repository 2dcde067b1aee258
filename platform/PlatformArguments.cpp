#include "platform/PlatformArguments.h"

#include "platform/DisplayCheck.h"

#include <QString>

namespace {
char PlatformOption[] = "-platform";
char X11[] = "xcb";
char Wayland[] = "wayland";

// "xcb", "wayland", or null to leave the choice to Qt. Qt reads the arguments and never writes into them,
// but takes them as char *.
char *preferredPlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return nullptr;
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && x11Reachable())
        return X11;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland")
        return Wayland;
    return nullptr;
}
} // namespace

PlatformArguments::PlatformArguments(int argc, char **argv) : arguments(argv, argv + argc)
{
    if (char *platform = preferredPlatform())
        arguments.insert(arguments.begin() + 1, {PlatformOption, platform});
    argumentCount = int(arguments.size());
    arguments.push_back(nullptr);
}
