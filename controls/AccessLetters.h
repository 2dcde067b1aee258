#pragma once

#include <QObject>

class QKeyEvent;
class QPushButton;
class QWidget;

// The access letters of a dialog's push buttons, the letters after "&" in their captions, the way the
// platform's dialogs take them beyond Qt's Alt+letter: with Alt and Shift as well, and without Alt
// while a push button has the focus. A button taken so is pressed as by its shortcut.
class AccessLetters : public QObject {
public:
    explicit AccessLetters(QWidget *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *buttonFor(const QKeyEvent &event) const;

    QWidget *dialog;
};
