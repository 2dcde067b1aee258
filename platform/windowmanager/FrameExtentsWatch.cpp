#include "platform/windowmanager/FrameExtentsWatch.h"

#include "platform/windowmanager/X11Atoms.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

FrameExtentsWatch::FrameExtentsWatch(QWidget *window, std::function<void()> changed)
    : window(window), changed(std::move(changed))
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) {
        extentsAtom = internAtom(connection, "_NET_FRAME_EXTENTS");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

FrameExtentsWatch::~FrameExtentsWatch()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || extentsAtom == XCB_ATOM_NONE)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notice = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (notice->atom == extentsAtom && window->windowHandle() && notice->window == xcb_window_t(window->winId()))
        QTimer::singleShot(0, window, changed); // after Qt's own handling has marked its copy stale
    return false;
}
