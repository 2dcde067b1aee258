#include "platform/DisplayCheck.h"

#include <cstdlib>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {
std::string_view environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// The platforms Qt tries, in its order: those QT_QPA_PLATFORM lists (each with its options after a
// ":"), or else Wayland first where a Wayland session is announced, then X11.
std::vector<std::string_view> platformsToTry()
{
    std::string_view chosen = environment("QT_QPA_PLATFORM");
    if (chosen.empty()) {
        if (!environment("WAYLAND_DISPLAY").empty() || environment("XDG_SESSION_TYPE") == "wayland")
            return {"wayland", "xcb"};
        return {"xcb"};
    }
    std::vector<std::string_view> platforms;
    while (!chosen.empty()) {
        const std::string_view entry = chosen.substr(0, chosen.find(';'));
        platforms.push_back(entry.substr(0, entry.find(':')));
        chosen.remove_prefix(std::min(chosen.size(), entry.size() + 1));
    }
    return platforms;
}

// The compositor's socket, named as the Wayland client library names it.
std::string waylandSocket()
{
    const std::string_view display = environment("WAYLAND_DISPLAY");
    const std::string name(display.empty() ? "wayland-0" : display);
    return name.front() == '/' ? name : std::string(environment("XDG_RUNTIME_DIR")) + '/' + name;
}

bool waylandReachable(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool reachable =
        socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (socket >= 0)
        ::close(socket);
    return reachable;
}

// Why Qt could not show windows on this platform; nothing when it could, or when the platform needs no
// display (offscreen, vnc, ...).
std::optional<std::string> unusable(std::string_view platform)
{
    if (platform == "xcb") {
        const std::string_view display = environment("DISPLAY");
        if (display.empty())
            return "DISPLAY is not set";
        if (!x11Reachable())
            return "cannot connect to X display " + std::string(display);
    } else if (platform == "wayland") {
        const std::string socket = waylandSocket();
        if (!waylandReachable(socket))
            return "cannot connect to Wayland display " + socket;
    }
    return std::nullopt;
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
    std::string reasons;
    for (const std::string_view platform : platformsToTry()) {
        const auto reason = unusable(platform);
        if (!reason)
            return std::nullopt;
        reasons += (reasons.empty() ? "" : "; ") + *reason;
    }
    return "no display available (" + reasons + ")";
}
