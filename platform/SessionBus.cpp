#include "platform/SessionBus.h"

#include <QByteArray>

void preventSessionBusAutoLaunch()
{
    // libdbus's own word for "there is no session bus": connecting fails at once and launches nothing.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
}
