#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

// Gives a top-level window, when it is shown for the first time, an outer frame (title bar and borders
// included) of a set place and size, moved back onto the free area of its screen where it would stick
// out, so that no part of it is out of reach. Later showings leave the window where the user put it.
// Some window systems tell the frame's size only after the window is on the screen; the placement is
// then made once more with the frame they report.
class FramePlacement : public QObject {
public:
    FramePlacement(QWidget *window, const QRect &frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Stage { NotShown, FirstShowing };

    void place();
    QMargins frameMargins() const;
    QRect freeScreenArea() const;

    QWidget *window;
    QRect frame;
    QMargins placedWith;
    Stage stage = Stage::NotShown;
};

// `frame` moved, never resized, so that it lies within `area`; one larger than the area keeps its
// top-left corner, and with it the title bar, on the area.
QRect pulledOnto(const QRect &frame, const QRect &area);
