#include "platform/DisplayCheck.h"

#include <cstdlib>
#include <string_view>
#include <xcb/xcb.h>

namespace {
std::string_view environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}
} // namespace

// Connects the way Qt's X11 platform does, then lets go again.
bool x11Reachable()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

std::optional<std::string> displayProblem()
{
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    if (!platform.empty() && platform != "xcb")
        return std::nullopt;
    const std::string_view display = environment("DISPLAY");
    if (!display.empty() && x11Reachable())
        return std::nullopt;
    // Without a chosen platform Qt may take Wayland, which reports its own failures.
    if (platform.empty() && !environment("WAYLAND_DISPLAY").empty())
        return std::nullopt;
    if (display.empty())
        return "no display available (DISPLAY is not set)";
    return "no display available (cannot connect to X display " + std::string(display) + ")";
}
