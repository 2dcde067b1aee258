#pragma once

#include "rules/SpinSteps.h"

#include <cstdint>

// How an arrow button of the seconds field answers the left mouse button, the same in both programs. A
// click steps once, at the release, if the pointer is still over the button. Held down, the button steps
// on its repeat schedule counted from the press, but only while the pointer is over it; away, the steps
// pause while the schedule keeps its pace. A hold that loses the mouse capture (another window takes it)
// ends without a step.
namespace spin {

// What the hold asks of the button, each program with its own toolkit.
class HeldButton {
public:
    virtual ~HeldButton() = default;

    // Milliseconds on a monotonic clock.
    virtual int64_t now() const = 0;
    // Calls Hold::timeout() once when `due` has come on that clock, at once when it has passed; an earlier
    // call is forgotten.
    virtual void timeoutAt(int64_t due) = 0;
    virtual void stopTimeout() = 0;
    // The face is to show Hold::looksPushed() again.
    virtual void redraw() = 0;
    virtual void stepOnce() = 0;
    // The hold is over: a mouse capture the button took at the press is let go.
    virtual void holdEnded() = 0;
};

class Hold {
public:
    explicit Hold(HeldButton &button) : button(button) {}

    // The left button went down on the arrow button.
    void press();
    // The pointer moved during the hold; `over` says whether it is over the button now.
    void pointerMoved(bool over);
    // The left button came up; `over` as above.
    void release(bool over);
    // Another window took the mouse, or the button can no longer be pressed.
    void captureLost();
    void timeout();

    bool isHeld() const { return held; }
    bool looksPushed() const { return held && pointerOver; }

private:
    void stepDue();
    void end();

    HeldButton &button;
    RepeatSchedule schedule;
    bool held = false;
    bool pointerOver = false;
};

} // namespace spin
