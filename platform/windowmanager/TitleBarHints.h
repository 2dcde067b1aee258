#pragma once

#include "platform/frame/FrameGeometry.h"

#include <QObject>
#include <Qt>
#include <cstdint>

class QWidget;

// What a window asks of the window manager's frame in the Motif hints, which most X11 window managers
// read (xfwm4, KWin, Mutter, Metacity): the frame's parts and the user's actions.
struct MotifHints {
    enum : uint32_t { Functions = 1 << 0, Decorations = 1 << 1 };
    enum : uint32_t { Resize = 1 << 1, Move = 1 << 2, Close = 1 << 5 };
    uint32_t flags = Functions | Decorations;
    uint32_t functions = 0;
    uint32_t decorations = 0;

    bool operator==(const MotifHints &) const = default;
};

// A window that draws its own frame: no part drawn by the window manager, which every window manager
// honours, and the actions of its frame: moving always, sizing a sizing frame, closing where it has a
// close box. Minimising and maximising stay out, as they are out of the frame.
MotifHints motifHintsFor(FrameStyle style);

// Qt sends only the parts of the frame for a window without one, and window managers then allow every
// action. This sends the whole Motif hints, parts and actions, the window's type (dialog or normal) and,
// for a box of no window's, no taskbar entry, each time the window is about to appear (X11 only;
// elsewhere it does nothing).
class TitleBarHints : public QObject {
public:
    TitleBarHints(QWidget *window, FrameStyle style);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send();

    QWidget *window;
    FrameStyle style;
};
