#include "platform/windowmanager/WindowTitle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
// Xlib's macros (None, Bool, Status …) clash with Qt's names, so it comes after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <optional>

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

// WM_NAME's value: its encoding and its bytes.
struct ClassicTitle {
    Atom encoding = 0;
    QByteArray bytes;

    bool operator==(const ClassicTitle &) const = default;
};

// The property Xlib made, taken over and freed; nothing where the conversion failed.
std::optional<ClassicTitle> takeProperty(XTextProperty &text, bool converted)
{
    std::optional<ClassicTitle> title;
    if (converted)
        title = ClassicTitle{text.encoding, QByteArray(reinterpret_cast<const char *>(text.value), int(text.nitems))};
    XFree(text.value);
    return title;
}

// The title as it reads right in every locale. Xlib's converters from UTF-8 know every charset of
// COMPOUND_TEXT whatever the locale.
std::optional<ClassicTitle> titleForEveryLocale(Display *display, const QString &title)
{
    QByteArray utf8 = title.toUtf8();
    char *list[] = {utf8.data()};
    XTextProperty text{};
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &text) <= 0)
        return takeProperty(text, true);
    takeProperty(text, false);
    text = {};
    return takeProperty(text, Xutf8TextListToTextProperty(display, list, 1, XUTF8StringStyle, &text) == Success);
}

// The title as Qt has just written it: the title's bytes in the locale's charset, converted by Xlib as text
// of the locale, or its Latin-1 bytes where Xlib cannot convert them. Right where the locale's charset is
// UTF-8 and Xlib knows the locale.
ClassicTitle titleAsQtWroteIt(Display *display, const QString &title)
{
    QByteArray local = title.toLocal8Bit();
    char *list[] = {local.data()};
    XTextProperty text{};
    if (XmbTextListToTextProperty(display, list, 1, XStdICCTextStyle, &text) < 0)
        return {XA_STRING, title.toLatin1()};
    return *takeProperty(text, true);
}

// Written again only where Qt's copy reads wrong: the same bytes twice would wake every window manager
// twice a tick. The property goes out with Qt's own, through Xlib's buffer.
void writeClassicTitle(Display *display, unsigned long window, const QString &title)
{
    const std::optional<ClassicTitle> right = titleForEveryLocale(display, title);
    if (!right || *right == titleAsQtWroteIt(display, title))
        return;
    XChangeProperty(display, window, XA_WM_NAME, right->encoding, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(right->bytes.constData()), int(right->bytes.size()));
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
