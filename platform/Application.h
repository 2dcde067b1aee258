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
};
