#include "platform/windowmanager/TitleBarHints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstring>
#include <xcb/xcb.h>

namespace {
xcb_atom_t motifHintsAtom(xcb_connection_t *connection)
{
    static const xcb_atom_t atom = [connection] {
        constexpr char Name[] = "_MOTIF_WM_HINTS";
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(Name), Name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return found;
    }();
    return atom;
}
} // namespace

MotifHints motifHintsFor(FrameStyle style)
{
    MotifHints hints;
    hints.functions = MotifHints::Move;
    if (style.kind == FrameKind::Sizeable)
        hints.functions |= MotifHints::Resize;
    if (style.closeBox)
        hints.functions |= MotifHints::Close;
    return hints;
}

TitleBarHints::TitleBarHints(QWidget *window, FrameStyle style) : QObject(window), window(window), style(style)
{
    window->installEventFilter(this);
}

bool TitleBarHints::eventFilter(QObject *watched, QEvent *event)
{
    // The window exists on the X server by now and is not mapped yet: the window manager reads the
    // hints as it takes the window on.
    if (watched == window && event->type() == QEvent::Show)
        send();
    return false;
}

void TitleBarHints::send()
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->windowHandle())
        return;
    const xcb_atom_t atom = motifHintsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return;
    const MotifHints hints = motifHintsFor(style);
    // Flags, functions, decorations, input mode and status, as 32-bit items.
    const uint32_t value[5] = {hints.flags, hints.functions, hints.decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom, atom, 32, 5, value);
    xcb_flush(connection);
}
