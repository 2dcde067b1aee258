#include "controls/SpinEdit.h"

#include "controls/IntegerText.h"

#include <QKeyEvent>

TSpinEdit::TSpinEdit(QWidget *parent) : QLineEdit(parent) {}

int32_t TSpinEdit::Value() const { return parseInteger(text()).value_or(minValue); }

void TSpinEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}
