/*
 * Presses a dialog's push buttons by their caption letters in two ways: shortcuts for Alt+Shift,
 * and an event filter for letters without Alt. The shortcuts are made once from the captions at
 * construction, so the buttons must exist by then. The filter reads the captions at each key press
 * and so follows later changes.
 */
#include "platform/AccessLetters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace {
int accessLetter(const QPushButton &button)
{
    // "&Send" gives Alt+S, of which only Qt::Key_S is kept; a caption without a letter gives 0.
    const QKeySequence withAlt = QKeySequence::mnemonic(button.text());
    return withAlt.isEmpty() ? 0 : int(withAlt[0].key());
}
} // namespace

AccessLetters::AccessLetters(QWidget *dialog) : QObject(dialog), dialog(dialog)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (const int letter = accessLetter(*button)) {
            auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key(letter)), dialog);
            connect(shortcut, &QShortcut::activated, button, &QAbstractButton::animateClick);
        }
    }
    dialog->installEventFilter(this);
}

// Letters typed on a push button are not taken by it and come on to the dialog.
bool AccessLetters::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != dialog || event->type() != QEvent::KeyPress)
        return false;
    QPushButton *button = buttonFor(static_cast<const QKeyEvent &>(*event));
    if (button)
        button->animateClick();
    // True stops the key here, so the dialog does not handle it as well.
    return button;
}

QPushButton *AccessLetters::buttonFor(const QKeyEvent &event) const
{
    // Shift alone is let through, so "s" and "S" press the same button.
    if ((event.modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier)
        return nullptr;
    QWidget *focus = QApplication::focusWidget();
    if (focus && !qobject_cast<QPushButton *>(focus))
        return nullptr;
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (accessLetter(*button) == event.key() && button->isVisible() && button->isEnabled())
            return button;
    return nullptr;
}
