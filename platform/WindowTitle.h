#pragma once

class QString;
class QWidget;

// Sets a window's title and sends it to the window system at once. On X11 Qt writes the title twice, as
// _NET_WM_NAME straight away and as WM_NAME through Xlib's buffer, which would otherwise go out only with
// the next request; sent together, the X server's two change notices come back together and wake the
// program once per title instead of twice.
void showWindowTitle(QWidget *window, const QString &title);
