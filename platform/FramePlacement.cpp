#include "platform/FramePlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

FramePlacement::FramePlacement(QWidget *window, const QRect &frame) : QObject(window), window(window), frame(frame)
{
    window->installEventFilter(this);
}

bool FramePlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (stage == Stage::NotShown) {
            stage = Stage::FirstShowing;
            place();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        if (stage == Stage::FirstShowing && frameMargins() != placedWith)
            place();
        break;
    case QEvent::Hide:
        if (stage == Stage::FirstShowing)
            window->removeEventFilter(this);
        break;
    default:
        break;
    }
    return false;
}

void FramePlacement::place()
{
    placedWith = frameMargins();
    const QRect onScreen = pulledOnto(frame, freeScreenArea());
    window->resize(onScreen.size().shrunkBy(placedWith));
    // A top-level window's position is that of its outer frame.
    window->move(onScreen.topLeft());
}

QMargins FramePlacement::frameMargins() const
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect FramePlacement::freeScreenArea() const
{
    const QScreen *screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = window->screen();
    return screen->availableGeometry();
}

QRect pulledOnto(const QRect &frame, const QRect &area)
{
    const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return QRect(QPoint(left, top), frame.size());
}
