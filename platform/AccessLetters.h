#pragma once

#include <QObject>

class QKeyEvent;
class QPushButton;
class QWidget;

// The access letters of a dialog's push buttons, the letters after "&" in their captions, the way the
// platform's dialogs take them beyond Qt's Alt+letter: with Alt and Shift as well, and without Alt
// while the focus is on a push button or on nothing, where no control takes the typed letter. A button
// taken so is pressed as by its shortcut.
class AccessLetters : public QObject {
public:
    explicit AccessLetters(QWidget *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *buttonFor(const QKeyEvent &event) const;

    QWidget *dialog;
};
