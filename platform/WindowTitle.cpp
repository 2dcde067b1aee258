#include "platform/WindowTitle.h"

#include <QGuiApplication>
#include <QWidget>
// Xlib's macros (None, Bool, Status …) clash with Qt's names, so it comes after every Qt header.
#include <X11/Xlib.h>

void showWindowTitle(QWidget *window, const QString &title)
{
    window->setWindowTitle(title);
    // The offscreen platform answers as an X11 application too, with a display only where it opened one.
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (Display *display = x11 ? x11->display() : nullptr)
        XFlush(display);
}
