#include "platform/session/DisplayCheck.h"

#include "platform/XdgFolders.h"
#include "platform/session/DisplayProbe.h"

#include <QList>
#include <QStringList>

namespace {
const QByteArray X11 = QByteArrayLiteral("xcb");
const QByteArray Wayland = QByteArrayLiteral("wayland");

bool waylandAnnounced()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
}

// The program's own order: X11, then Wayland where a Wayland session is announced.
QList<QByteArray> preferredPlatforms() { return waylandAnnounced() ? QList{X11, Wayland} : QList{X11}; }

// The platforms a QT_QPA_PLATFORM value lists, in Qt's order, each without its options after a ":"; Qt
// takes their names in any case.
QList<QByteArray> chosenPlatforms(const QByteArray &chosen)
{
    QList<QByteArray> platforms;
    for (const QByteArray &entry : chosen.split(';')) {
        const qsizetype options = entry.indexOf(':');
        platforms.append((options < 0 ? entry : entry.left(options)).toLower());
    }
    return platforms;
}

// The compositor's socket, found as the Wayland client library finds it; empty where it finds none (the
// library takes XDG_RUNTIME_DIR only as an absolute path).
QString waylandSocket(const QString &display)
{
    if (display.startsWith(u'/'))
        return display;
    const QString runtime = xdgFolder("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : runtime + u'/' + display;
}

QString waylandUnusable()
{
    // A compositor that starts the program hands it a connection of its own.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return {};
    const QString display = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? QStringLiteral("wayland-0")
                                                                           : qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString socket = waylandSocket(display);
    if (!socket.isEmpty())
        return waylandProblem(socket);
    const QString why = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") ? QStringLiteral("is not set")
                                                                       : QStringLiteral("is not an absolute path");
    return QStringLiteral("cannot find Wayland display %1: XDG_RUNTIME_DIR %2").arg(display, why);
}

// Platforms that draw where no one sees: chosen on purpose they are taken (tests run there), but as the
// fallback of a display that cannot be reached they would run the timer where it can neither be seen nor
// stopped.
bool showsNothing(const QByteArray &platform)
{
    return platform == QByteArrayLiteral("offscreen") || platform == QByteArrayLiteral("minimal");
}

// Why Qt could not show windows on this platform; empty when it could, or when the platform needs no display.
QString unusable(const QByteArray &platform)
{
    if (platform == X11)
        return qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("DISPLAY is not set") : x11Problem();
    // "wayland-egl" and the like reach the compositor the same way.
    if (platform.startsWith(Wayland))
        return waylandUnusable();
    return {};
}
} // namespace

DisplayChoice chooseDisplay()
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    QStringList reasons;
    for (const QByteArray &platform : chosen.isEmpty() ? preferredPlatforms() : chosenPlatforms(chosen)) {
        if (showsNothing(platform) && !reasons.isEmpty())
            continue;
        const QString reason = unusable(platform);
        if (reason.isEmpty())
            return {chosen.isEmpty() ? platform : QByteArray(), {}};
        reasons.append(reason);
    }
    return {{}, QStringLiteral("no display available: ") + reasons.join(QStringLiteral("; "))};
}
