#include "platform/AccessLetters.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

namespace {
bool marksLetter(const QString &caption, const QString &letter)
{
    const qsizetype ampersand = caption.indexOf(u'&');
    return ampersand >= 0 && caption.mid(ampersand + 1, 1).compare(letter, Qt::CaseInsensitive) == 0;
}
} // namespace

bool pressButtonByAccessLetter(QWidget *window, const QKeyEvent *event)
{
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier))
        return false;
    const QString letter = event->text();
    if (letter.size() != 1 || !letter.front().isLetterOrNumber())
        return false;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->isEnabled() && marksLetter(button->text(), letter)) {
            button->click();
            return true;
        }
    }
    return false;
}
