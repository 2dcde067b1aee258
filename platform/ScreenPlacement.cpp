/*
 * Centres windows on the primary screen by their outer frame. A filter installed on the window
 * waits for its first show event, centres it and notes the frame size. When a later move, resize
 * or activation finds another frame size, it centres the window once more and schedules its own
 * deletion.
 */
#include "platform/ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
class FirstShowCentring : public QObject {
public:
    explicit FirstShowCentring(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && !placed) {
            centreOnPrimaryScreen(window);
            // Set only after the move, so that a move event sent during it is not taken for a
            // change of frame.
            placed = true;
            frameSize = window->frameGeometry().size();
        } else if (placed && frameMayHaveChanged(event->type()) && window->frameGeometry().size() != frameSize) {
            centreOnPrimaryScreen(window);
            deleteLater();
        }
        return false;
    }

private:
    // On X11 the frame is often known only once the window manager activates the window.
    static bool frameMayHaveChanged(QEvent::Type type)
    {
        return type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate;
    }

    bool placed = false;
    QSize frameSize;
};
} // namespace

void centreOnPrimaryScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    // On a 1920-pixel-wide screen a 400-pixel frame lands 760 pixels from the left edge; a frame
    // wider than the screen starts at the edge.
    window->move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                 area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

void centreWhenFirstShown(QWidget *window) { new FirstShowCentring(window); }
