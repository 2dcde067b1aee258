#include "platform/session/DisplayProbe.h"

#include "platform/session/ChildProcess.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {
using childprocess::Clock;
using childprocess::waitForInput;

const QString WaitText = QStringLiteral("does not answer within %1 s").arg(DisplayAnswerWait.count() / 1000.0);

// What the child writes when it has its connection: a byte no message of libxcb's begins with.
constexpr char ConnectedMark = '\x01';

// Everything written into `fd` until its writers close it or the connected mark comes; nothing when that
// takes past the deadline.
std::optional<QByteArray> readUntilClosed(int fd, Clock::time_point deadline)
{
    QByteArray said;
    char buffer[512];
    while (waitForInput(fd, deadline)) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return said;
        if (got > 0)
            said.append(buffer, got);
        else if (errno != EINTR)
            return said;
        if (said.startsWith(ConnectedMark))
            return said;
    }
    return std::nullopt;
}

// In the child: connects, with whatever libxcb says on stderr going into `channel`, and exits with
// libxcb's error code; once connected, says so with the mark and keeps the connection until it is ended.
[[noreturn]] void connectInChild(int channel)
{
    ::dup2(channel, STDERR_FILENO);
    ::close(channel);
    const int error = xcb_connection_has_error(xcb_connect(nullptr, nullptr));
    if (error != 0 || ::write(STDERR_FILENO, &ConnectedMark, 1) != 1)
        _exit(error);
    for (;;)
        ::pause();
}

// The program's own connection, made while the child still holds its one and kept until the program ends:
// an X server started without -noreset resets whenever its last client leaves, and Qt's connection, made
// right after the check, would find it resetting and be turned away.
void holdServer()
{
    static xcb_connection_t *const held = xcb_connect(nullptr, nullptr);
    (void)held;
}

QString x11Refusal(const QString &display, int error, const QByteArray &said)
{
    const QString reason = QString::fromLocal8Bit(said).simplified();
    if (!reason.isEmpty())
        return QStringLiteral("X display %1 refused the connection: %2").arg(display, reason);
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return QStringLiteral("X display %1 has no such screen").arg(display);
    return QStringLiteral("cannot connect to X display %1").arg(display);
}

class UnixSocket {
public:
    UnixSocket() : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~UnixSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    UnixSocket(const UnixSocket &) = delete;
    UnixSocket &operator=(const UnixSocket &) = delete;

    bool connect(const QString &path) const
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        if (fd < 0 || size_t(encoded.size()) >= sizeof address.sun_path)
            return false;
        std::copy(encoded.begin(), encoded.end(), address.sun_path);
        return ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    const int fd;
};

// wl_display.sync, asking for a callback as object 2: every compositor answers it at once.
bool sendWaylandSync(int fd)
{
    constexpr uint32_t Display = 1, Sync = 0, Size = 12, Callback = 2;
    const uint32_t request[] = {Display, Size << 16 | Sync, Callback};
    return ::send(fd, request, sizeof request, MSG_NOSIGNAL) == ssize_t(sizeof request);
}
} // namespace

QString x11Problem()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString unreachable = QStringLiteral("cannot connect to X display %1").arg(display);
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return unreachable;
    const pid_t child = ::fork();
    if (child == 0)
        connectInChild(channel[1]);
    ::close(channel[1]);
    const auto said = child > 0 ? readUntilClosed(channel[0], Clock::now() + DisplayAnswerWait) : std::nullopt;
    ::close(channel[0]);
    if (child < 0)
        return unreachable;
    const bool connected = said && said->startsWith(ConnectedMark);
    if (connected)
        holdServer();
    if (!said || connected)
        ::kill(child, SIGKILL);
    const int error = childprocess::waitForExit(child, XCB_CONN_ERROR);
    if (!said)
        return QStringLiteral("X display %1 %2").arg(display, WaitText);
    return connected ? QString() : x11Refusal(display, error, *said);
}

QString waylandProblem(const QString &socket)
{
    const UnixSocket connection;
    if (!connection.connect(socket))
        return QStringLiteral("cannot connect to Wayland display %1").arg(socket);
    char answer[64];
    if (!sendWaylandSync(connection.fd) || !waitForInput(connection.fd, Clock::now() + DisplayAnswerWait))
        return QStringLiteral("Wayland display %1 %2").arg(socket, WaitText);
    if (::recv(connection.fd, answer, sizeof answer, 0) <= 0)
        return QStringLiteral("Wayland display %1 closed the connection").arg(socket);
    return {};
}
