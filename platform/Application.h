#pragma once

#include <QApplication>

// The application object: keeps the application title for every message box and turns errors that
// leave an event handler into the error box, after which the program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    static void setTitle(const QString &title);
    static QString title();
    static void clearIcon();

    bool notify(QObject *receiver, QEvent *event) override;
};
