#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <Qt>

// The two frames the program's windows have on Windows: the fixed dialog frame (the countdown window, the
// message boxes) and the frame the user resizes (the settings dialog).
enum class FrameKind { Dialog, Sizeable };

struct FrameStyle {
    FrameKind kind = FrameKind::Dialog;
    // The window's icon at the caption's left, which Windows shows for a window with a system menu and a
    // frame that is no dialog frame.
    bool icon = false;
    bool closeBox = false;

    bool operator==(const FrameStyle &) const = default;
};

// Where the parts of a drawn frame lie in a window's outer area: the border all round, the caption bar
// inside the top border, the icon, the title and the close box on it. The sizes are those Windows gives a
// program made for Windows XP on today's desktops (a 23-pixel caption, a 3-pixel dialog frame, a 4-pixel
// sizing frame) at 96 dpi, times `scale`.
class FrameGeometry {
public:
    FrameGeometry(FrameStyle style, QSize outer, double scale);

    // What the frame takes from each side of the outer area: the client area is the rest.
    static QMargins marginsOf(FrameStyle style, double scale);
    // The narrowest outer width that shows a title `titleWidth` pixels wide whole.
    static int widthShowingTitle(FrameStyle style, double scale, int titleWidth);

    QMargins margins() const { return marginsOf(style, scale); }
    QRect caption() const;
    QRect icon() const;
    QRect title() const;
    QRect closeBox() const;
    // The edges that a press at `point` drags, on the border of a sizing frame and along its corners.
    Qt::Edges sizingEdgesAt(QPoint point) const;

private:
    int scaled(int length) const;
    int titleLeft() const;

    FrameStyle style;
    QSize outer;
    double scale;
};
