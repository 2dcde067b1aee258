#include "platform/WindowTitle.h"

#include <QGuiApplication>
#include <QWidget>
// Xlib's macros (None, Bool, Status …) clash with Qt's names, so it comes after every Qt header.
#include <X11/Xlib.h>

namespace {
// Xlib keeps a note of each request it sends until it next hears back from the X server, and nothing of
// the program ever waits for its answer: the notes of the titles' second copies would pile up, about 24
// bytes a title, for as long as a count runs. One round trip every so many titles clears them.
constexpr int TitlesBetweenRoundTrips = 256;
} // namespace

void showWindowTitle(QWidget *window, const QString &title)
{
    window->setWindowTitle(title);
    // The offscreen platform answers as an X11 application too, with a display only where it opened one.
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return;
    static int titlesSent = 0;
    if (++titlesSent % TitlesBetweenRoundTrips == 0)
        XSync(display, False);
    else
        XFlush(display);
}
