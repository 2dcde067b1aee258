#include "platform/session/AccessibilityProbe.h"

#include "platform/session/ChildProcess.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QVariantMap>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
using childprocess::Clock;

constexpr char Yes = '1';
constexpr char No = '0';

bool statusSaysOn(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const auto status = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
    return status.value(QStringLiteral("IsEnabled")).toBool() ||
           status.value(QStringLiteral("ScreenReaderEnabled")).toBool();
}

// In the child, which has no application object and never returns into the program: asks, writes the
// answer into `channel` and exits without running the program's exit handlers.
[[noreturn]] void askInChild(const QString &address, int channel)
{
    const QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("accessibility-probe"));
    QDBusMessage question =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    question << QStringLiteral("org.a11y.Status");
    // Qt's bridge looks only for a bus that runs already; neither does the question start one.
    question.setAutoStartService(false);
    const bool on =
        bus.isConnected() && statusSaysOn(bus.call(question, QDBus::Block, int(AccessibilityAnswerWait.count())));
    const char answer = on ? Yes : No;
    _exit(::write(channel, &answer, 1) == 1 ? 0 : 1);
}
} // namespace

bool assistiveTechnologyIsOn()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    int channel[2];
    // "disabled:" is libdbus's word for no bus: a child would only find that out.
    if (address.isEmpty() || address.startsWith(u"disabled:") || ::pipe2(channel, O_CLOEXEC) != 0)
        return false;
    const auto deadline = Clock::now() + AccessibilityAnswerWait;
    const pid_t child = ::fork();
    if (child == 0)
        askInChild(address, channel[1]);
    ::close(channel[1]);
    char answer = No;
    if (child > 0 && childprocess::waitForInput(channel[0], deadline) && ::read(channel[0], &answer, 1) != 1)
        answer = No;
    ::close(channel[0]);
    if (child > 0) {
        ::kill(child, SIGKILL);
        childprocess::waitForExit(child, 0);
    }
    return answer == Yes;
}
