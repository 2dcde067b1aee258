/*
 * Places a window at its first showing by watching its events, and places it again if the frame
 * margins change before it is hidden. A callback maps the outer size to the wanted outer
 * rectangle. After the first hide the filter is gone, so later showings keep the window where it
 * was.
 */
#include "platform/FramePlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

FramePlacement::FramePlacement(QWidget *window, FramePlace where)
    : QObject(window), window(window), where(std::move(where))
{
    // The window is also the parent, so it owns and deletes this object.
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
    // Stored before resizing and moving, so that the events these cause find the margins unchanged
    // and do not start another placement.
    placedWith = frameMargins();
    const QRect outer = where(window->size().grownBy(placedWith));
    window->resize(outer.size().shrunkBy(placedWith));
    // A top-level window's position is that of its outer frame.
    window->move(outer.topLeft());
}

QMargins FramePlacement::frameMargins() const
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void placeWhenFirstShown(QWidget *window, const QRect &frame)
{
    new FramePlacement(window, [window, frame](const QSize &) {
        const QScreen *screen = QGuiApplication::screenAt(frame.topLeft());
        // The corner may lie on no screen at all.
        if (!screen)
            screen = window->screen();
        return pulledOnto(frame, screen->availableGeometry());
    });
}

FramePlacement *centreWhenFirstShown(QWidget *window) { return new FramePlacement(window, centredOnPrimaryScreen); }

QRect pulledOnto(const QRect &frame, const QRect &area)
{
    // On an area from 0 to 1919, a frame 300 wide at 1800 moves to 1620. One wider than the area
    // starts at its left edge.
    const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return QRect(QPoint(left, top), frame.size());
}

QRect centredOnPrimaryScreen(const QSize &outerSize)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    // An 800 x 600 window on 1920 x 1080 gets offsets 560 and 240; an oversized one gets 0.
    return QRect(QPoint(area.x() + std::max(0, (area.width() - outerSize.width()) / 2),
                        area.y() + std::max(0, (area.height() - outerSize.height()) / 2)),
                 outerSize);
}
