#include "platform/windowmanager/FramePlacement.h"

#include "platform/windowmanager/FrameExtentsWatch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

FramePlacement::FramePlacement(QWidget *window, FramePlace where, QSize leastClient)
    : QObject(window), window(window), where(std::move(where)), leastClient(leastClient)
{
    window->installEventFilter(this);
}

FramePlacement::~FramePlacement() = default;

bool FramePlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (stage == Stage::NotShown) {
            stage = Stage::FirstShowing;
            extentsWatch = std::make_unique<FrameExtentsWatch>(window, [this] { placeAgainIfFrameChanged(); });
            place();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        placeAgainIfFrameChanged();
        break;
    case QEvent::Hide:
        if (stage == Stage::FirstShowing) {
            window->removeEventFilter(this);
            extentsWatch.reset();
        }
        break;
    default:
        break;
    }
    return false;
}

void FramePlacement::place()
{
    placedWith = frameMargins();
    const QRect outer = where(window->size().grownBy(placedWith));
    QRect client = outer.marginsRemoved(placedWith);
    client.setSize(client.size().expandedTo(leastClient));
    // Placed by its client area, from the frame just read: QWidget::move() would take the frame from
    // Qt's own copy, which lags behind when the window manager tells the frame late.
    window->setGeometry(client);
}

// The frame read at the last placement no longer holds: the window manager has framed the window since,
// or told its frame late.
void FramePlacement::placeAgainIfFrameChanged()
{
    if (stage == Stage::FirstShowing && frameMargins() != placedWith)
        place();
}

QMargins FramePlacement::frameMargins() const
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void placeWhenFirstShown(QWidget *window, const QRect &frame, QSize leastClient)
{
    const auto onScreen = [window, frame](const QSize &) {
        const QScreen *screen = QGuiApplication::screenAt(frame.topLeft());
        if (!screen)
            screen = window->screen();
        return pulledOnto(frame, screen->availableGeometry());
    };
    new FramePlacement(window, onScreen, leastClient);
}

FramePlacement *centreWhenFirstShown(QWidget *window) { return new FramePlacement(window, centredOnPrimaryScreen); }

QRect pulledOnto(const QRect &frame, const QRect &area)
{
    const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return QRect(QPoint(left, top), frame.size());
}

QRect centredOnPrimaryScreen(const QSize &outerSize)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    return QRect(QPoint(area.x() + std::max(0, (area.width() - outerSize.width()) / 2),
                        area.y() + std::max(0, (area.height() - outerSize.height()) / 2)),
                 outerSize);
}
