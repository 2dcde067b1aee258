#pragma once

class QObject;
class QString;
class QWidget;

// Sets a window's title and sends it to the window system at once. On X11 Qt writes the title twice, as
// _NET_WM_NAME straight away and as WM_NAME through Xlib's buffer, which would otherwise go out only with
// the next request; sent together, the X server's change notices come back together and wake the program
// once per title instead of twice.
void showWindowTitle(QWidget *window, const QString &title);

// Qt writes WM_NAME, the title as window managers and tools read it that know no _NET_WM_NAME, by passing
// the title's UTF-8 bytes to Xlib as text of the locale's charset: in every locale whose charset is not
// UTF-8 the title reads as garbage there. From the call on, WM_NAME of each of the program's windows is
// written again, after Qt, as text that reads right in every locale: STRING where Latin-1 holds the title,
// COMPOUND_TEXT otherwise, as the ICCCM asks (UTF8_STRING for what neither holds); not where Qt's copy
// already has those bytes, as in a UTF-8 locale.
void writeTitlesForEveryLocale(QObject *application);
