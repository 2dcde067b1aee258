#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>
#include <xcb/xcb.h>

// A look at an X display from outside, as a window manager's user sees it, with a hand on its pointer.
class X11Look {
public:
    explicit X11Look(const QString &display);
    ~X11Look();
    X11Look(const X11Look &) = delete;
    X11Look &operator=(const X11Look &) = delete;

    bool windowManagerRuns();
    QSize screenSize() const;

    // The program's window with this title, framed or not, shown or not; 0 while there is none.
    xcb_window_t window(const QString &title);
    // The outer frame of the window with this title, once the window manager has framed it.
    std::optional<QRect> framedWindow(const QString &title);
    QByteArray property(xcb_window_t window, const char *name);
    bool isShown(xcb_window_t window);
    // The size of a window's own area.
    QSize size(xcb_window_t window);
    // The atoms' names of an atom-list property such as _NET_WM_ALLOWED_ACTIONS.
    QList<QByteArray> atomNames(xcb_window_t window, const char *name);
    // A click of the first button at a point of a window's own area, sent to the program that made it.
    void click(xcb_window_t window, QPoint at);

private:
    xcb_window_t root() const;
    QList<xcb_window_t> children(xcb_window_t window);
    xcb_window_t titled(xcb_window_t parent, const QString &title, int depth);
    std::optional<QRect> outerFrame(xcb_window_t client);

    xcb_connection_t *connection;
};
