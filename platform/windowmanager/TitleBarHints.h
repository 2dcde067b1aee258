#pragma once

#include <QObject>
#include <Qt>
#include <cstdint>

class QWidget;

// What a window asks of the window manager's frame in the Motif hints, which most X11 window managers
// read (xfwm4, KWin, Mutter, Metacity): the frame's parts and the user's actions.
struct MotifHints {
    enum : uint32_t { Functions = 1 << 0, Decorations = 1 << 1 };
    enum : uint32_t { Resize = 1 << 1, Move = 1 << 2, Minimize = 1 << 3, Maximize = 1 << 4, Close = 1 << 5 };
    enum : uint32_t {
        Border = 1 << 1,
        ResizeHandles = 1 << 2,
        Title = 1 << 3,
        Menu = 1 << 4,
        MinimizeBox = 1 << 5,
        MaximizeBox = 1 << 6
    };
    uint32_t flags = Functions | Decorations;
    uint32_t functions = 0;
    uint32_t decorations = 0;

    bool operator==(const MotifHints &) const = default;
};

// The frame of a window with a title bar: a caption, the title-bar buttons its flags name (system menu,
// close, minimise, maximise) and nothing else, a sizing border only for a window that can change size.
MotifHints motifHintsFor(Qt::WindowFlags flags, bool resizable);

// Qt sends only the allowed actions for a caption without buttons, and window managers then draw every
// button. This sends the whole Motif hints, parts and actions, each time the window is about to appear
// (X11 only; elsewhere it does nothing).
class TitleBarHints : public QObject {
public:
    explicit TitleBarHints(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send();

    QWidget *window;
};
