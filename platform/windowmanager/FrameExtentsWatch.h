#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

class QWidget;

// Tells when the window manager writes a window's frame extents (_NET_FRAME_EXTENTS on X11). A window
// manager may write them after it has framed and moved the window, when Qt sends the window no event of
// its own; `changed` runs from the event loop, once Qt has taken the new extents in.
class FrameExtentsWatch : public QAbstractNativeEventFilter {
public:
    FrameExtentsWatch(QWidget *window, std::function<void()> changed);
    ~FrameExtentsWatch() override;
    FrameExtentsWatch(const FrameExtentsWatch &) = delete;
    FrameExtentsWatch &operator=(const FrameExtentsWatch &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget *window;
    std::function<void()> changed;
    unsigned int extentsAtom = 0;
};
