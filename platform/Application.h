#pragma once

#include <QApplication>

// The application object: keeps the application title for every message box.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    static void setTitle(const QString &title);
    static QString title();
    static void clearIcon();
    // The window whose closing ends the program: a window of its own kind, which X11 window managers keep
    // below the program's dialogs and boxes and place where the program puts it. A dialog would be
    // transient for the program as a whole, as its boxes are: they then stack in any order, and KWin
    // places such a window as it places dialogs, over windows of its group, when it takes the window on
    // late.
    static void makeMainWindow(QWidget *window);
};
