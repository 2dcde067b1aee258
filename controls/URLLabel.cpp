#include "controls/URLLabel.h"

#include <QMouseEvent>

TURLLabel::TURLLabel(QWidget *parent) : QLabel(parent) {}

void TURLLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        leftPressed = true;
    QLabel::mousePressEvent(event);
}

void TURLLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = event->button() == Qt::LeftButton && leftPressed && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        leftPressed = false;
    if (click)
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
