#include "sound/PulseConnection.h"

#include "platform/QtText.h"
#include "rules/Texts.h"

#include <pulse/error.h>
#include <pulse/proplist.h>

PulseConnection::PulseConnection(PulseLoop &loop) : events(loop)
{
    // The sound server shows the program by its title.
    const QByteArray name = toQString(texts::ApplicationTitle).toUtf8();
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, name.constData());
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "org.orvandel.timer");
    handle = pa_context_new_with_proplist(loop.api(), name.constData(), properties);
    pa_proplist_free(properties);
}

PulseConnection::~PulseConnection()
{
    if (!handle)
        return;
    pa_context_disconnect(handle);
    pa_context_unref(handle);
}

bool PulseConnection::open(std::chrono::milliseconds timeout, const std::function<bool()> &interrupted)
{
    // Starting a server would leave a process of ours behind after the program has ended.
    if (!handle || pa_context_connect(handle, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    const auto settled = [&] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(handle)) || isUp() || interrupted(); };
    events.runUntil(settled, PulseLoop::Clock::now() + timeout);
    return isUp() && !interrupted();
}

QString PulseConnection::clientFault() const
{
    if (!handle || pa_context_get_state(handle) != PA_CONTEXT_FAILED || pa_context_errno(handle) != PA_ERR_PROTOCOL)
        return {};
    return QString::fromUtf8(pa_strerror(PA_ERR_PROTOCOL));
}

bool PulseConnection::isUp() const { return handle && pa_context_get_state(handle) == PA_CONTEXT_READY; }
