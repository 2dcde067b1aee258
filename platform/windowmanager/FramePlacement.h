#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>

class FrameExtentsWatch;

class QWidget;

// Where a window's outer frame (title bar and borders included) goes, given the outer size it has now.
using FramePlace = std::function<QRect(const QSize &outerSize)>;

// Places a top-level window's outer frame when the window is shown for the first time. Some window
// systems tell the frame's size only once the window is on the screen; the placement is then made once
// more with the frame they report. Later showings leave the window where the user put it.
class FramePlacement : public QObject {
public:
    // A client area smaller than `leastClient` is grown to it, with the frame's top-left corner kept.
    FramePlacement(QWidget *window, FramePlace where, QSize leastClient = {});
    ~FramePlacement() override;

    // Places the window now, for a window that settles its size only while it is being shown.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Stage { NotShown, FirstShowing };

    QMargins frameMargins() const;
    void placeAgainIfFrameChanged();

    QWidget *window;
    FramePlace where;
    QSize leastClient;
    QMargins placedWith;
    Stage stage = Stage::NotShown;
    std::unique_ptr<FrameExtentsWatch> extentsWatch;
};

// At its first showing the window's outer frame takes `frame`, its designed place and size, moved back
// onto the free area of the screen there where it would stick out, so that no part is out of reach. A
// window manager whose frame would leave less than `leastClient` inside (weston's counts its drop shadow)
// gets a larger frame instead: the client area keeps at least that size.
void placeWhenFirstShown(QWidget *window, const QRect &frame, QSize leastClient = {});
// At its first showing the window stands in the middle of the primary screen, at its own size.
FramePlacement *centreWhenFirstShown(QWidget *window);

// `frame` moved, never resized, so that it lies within `area`; one larger than the area keeps its
// top-left corner, and with it the title bar, on the area.
QRect pulledOnto(const QRect &frame, const QRect &area);
// An outer frame of this size in the middle of the primary screen, by whole pixels and never above or
// left of the screen's corner.
QRect centredOnPrimaryScreen(const QSize &outerSize);
