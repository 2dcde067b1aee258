#include "platform/SessionBus.h"

#include <QByteArray>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// How long a bus may take to answer the first line of its authentication: a working one answers at once.
constexpr std::chrono::milliseconds AnswerLimit{1500};

using Clock = std::chrono::steady_clock;

// The value of `key` in one address ("unix:path=/run/user/1000/bus,guid=..."), with its %XX escapes undone.
std::optional<std::string> addressValue(std::string_view address, std::string_view key)
{
    std::string_view rest = address.substr(address.find(':') + 1);
    while (!rest.empty()) {
        const std::string_view pair = rest.substr(0, rest.find(','));
        rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
        if (pair.substr(0, pair.find('=')) != key || pair.find('=') == std::string_view::npos)
            continue;
        const QByteArray escaped(pair.data() + key.size() + 1, qsizetype(pair.size() - key.size() - 1));
        return QByteArray::fromPercentEncoding(escaped).toStdString();
    }
    return std::nullopt;
}

int unixSocketTo(const std::string &name, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0; // an abstract name starts with a zero byte
    if (name.size() + offset >= sizeof(address.sun_path))
        return -1;
    name.copy(address.sun_path + offset, name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + name.size() + (abstract ? 0 : 1));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), length) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Numeric hosts only: looking a name up could itself hang, before any window.
int tcpSocketTo(const std::string &host, const std::string &port)
{
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0)
        return -1;
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        freeaddrinfo(found);
        return -1;
    }
    freeaddrinfo(found);
    return fd;
}

// A connection being made to the bus at `address`; -1 where it cannot be made or tried.
int connectTo(std::string_view address)
{
    const std::string_view transport = address.substr(0, address.find(':'));
    if (transport == "unix") {
        if (const auto path = addressValue(address, "path"))
            return unixSocketTo(*path, false);
        if (const auto name = addressValue(address, "abstract"))
            return unixSocketTo(*name, true);
    } else if (transport == "tcp") {
        const auto host = addressValue(address, "host"), port = addressValue(address, "port");
        if (host && port)
            return tcpSocketTo(*host, *port);
    }
    return -1;
}

bool waitFor(int fd, short events, Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd watched{fd, events, 0};
    return left > 0 && ::poll(&watched, 1, int(left)) == 1 && (watched.revents & events);
}

// Starts the authentication as libdbus does and waits for the bus's first answer: a bus that takes the
// connection and says nothing by the deadline is silent. One that refuses or hangs up is not: libdbus
// gives that up by itself.
bool staysSilent(int fd, Clock::time_point deadline)
{
    if (!waitFor(fd, POLLOUT, deadline))
        return true;
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
        return false;
    const std::string request =
        '\0' + std::string("AUTH EXTERNAL ") + QByteArray::number(uint(getuid())).toHex().toStdString() + "\r\n";
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size()))
        return false;
    return !waitFor(fd, POLLIN, deadline);
}
} // namespace

bool sessionBusIsSilent(std::string_view addresses, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    // libdbus takes the first address it can connect to.
    while (!addresses.empty()) {
        const std::string_view address = addresses.substr(0, addresses.find(';'));
        addresses.remove_prefix(std::min(addresses.size(), address.size() + 1));
        const int fd = connectTo(address);
        if (fd < 0)
            continue;
        const bool silent = staysSilent(fd, deadline);
        ::close(fd);
        return silent;
    }
    return false;
}

void preventSessionBusAutoLaunch()
{
    // libdbus's own word for "there is no session bus": connecting fails at once and launches nothing.
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty() || sessionBusIsSilent(address.toStdString(), AnswerLimit))
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
}
