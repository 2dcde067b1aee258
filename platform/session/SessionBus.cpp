#include "platform/session/SessionBus.h"

#include <QDBusConnection>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
// Qt's first bus connection starts its private D-Bus thread, which ends only among the destructors of exit().
// That thread drops its hold on its thread data in a thread-local destructor, after the wait that ends it
// has returned; a thread held up there until Qt has deleted its thread-local key never drops it, and the
// sanitizer's check at exit would report that data as leaked. What Qt allocates here stays for the whole
// run anyway, so the check is told to leave it alone.
void takeSessionBus()
{
#if defined(__SANITIZE_ADDRESS__)
    const __lsan::ScopedDisabler keptForTheWholeRun;
#endif
    QDBusConnection::sessionBus();
}
} // namespace

// libdbus's own word for "there is no session bus": connecting fails at once and launches nothing.
SessionBusShield::SessionBusShield() : address("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:")) {}

void SessionBusShield::settle() const
{
    takeSessionBus();
    address.restore();
}
