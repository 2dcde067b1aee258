#include "platform/windowmanager/WindowTitle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
// Xlib's macros (None, Bool, Status …) clash with Qt's names, so it comes after every Qt header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// Xlib keeps a note of each request it sends until it next hears back from the X server, and nothing of
// the program ever waits for its answer: the notes of the titles' second copies would pile up, about 24
// bytes a title, for as long as a count runs. One round trip every so many titles clears them.
constexpr int TitlesBetweenRoundTrips = 256;

// The offscreen platform answers as an X11 application too, with a display only where it opened one.
Display *x11Display()
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// Xlib's converters from UTF-8 know every charset of COMPOUND_TEXT whatever the locale. The property goes
// out with Qt's own, through Xlib's buffer.
void writeClassicTitle(Display *display, unsigned long window, const QString &title)
{
    QByteArray utf8 = title.toUtf8();
    char *list[] = {utf8.data()};
    XTextProperty text{};
    int unconverted = Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &text);
    if (unconverted > 0) {
        XFree(text.value);
        text = {};
        unconverted = Xutf8TextListToTextProperty(display, list, 1, XUTF8StringStyle, &text);
    }
    if (unconverted != Success)
        return;
    XSetWMName(display, window, &text);
    XFree(text.value);
}

// Writes WM_NAME again whenever Qt may have written it: once a window has been shown (Qt writes it again
// while showing), and when its title changes.
class ClassicTitleWriter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::WindowTitleChange && type != QEvent::ShowToParent)
            return false;
        const auto *widget = qobject_cast<QWidget *>(watched);
        Display *display = x11Display();
        if (display && widget && widget->isWindow() && widget->windowHandle() && widget->windowHandle()->handle())
            writeClassicTitle(display, widget->winId(), widget->windowHandle()->title());
        return false;
    }
};
} // namespace

void writeTitlesForEveryLocale(QObject *application)
{
    application->installEventFilter(new ClassicTitleWriter(application));
}

void showWindowTitle(QWidget *window, const QString &title)
{
    window->setWindowTitle(title);
    Display *display = x11Display();
    if (!display)
        return;
    static int titlesSent = 0;
    if (++titlesSent % TitlesBetweenRoundTrips == 0)
        XSync(display, False);
    else
        XFlush(display);
}
