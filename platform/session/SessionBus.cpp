#include "platform/session/SessionBus.h"

#include <QDBusConnection>

SessionBusShield::SessionBusShield()
    : userBus(qgetenv("DBUS_SESSION_BUS_ADDRESS")), userHasBus(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
{
    // libdbus's own word for "there is no session bus": connecting fails at once and launches nothing.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
}

void SessionBusShield::settle() const
{
    QDBusConnection::sessionBus();
    if (userHasBus)
        qputenv("DBUS_SESSION_BUS_ADDRESS", userBus);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}
