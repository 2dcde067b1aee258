#include "rules/SpinHold.h"

namespace spin {

void Hold::press()
{
    held = true;
    pointerOver = true;
    schedule.start(button.now());
    button.timeoutAt(schedule.nextDue());
    button.redraw();
}

void Hold::pointerMoved(bool over)
{
    if (!held || over == pointerOver)
        return;
    pointerOver = over;
    button.redraw();
}

void Hold::release(bool over)
{
    if (!held)
        return;
    pointerMoved(over);
    // A step that fell due before the release counts, even if its timeout has not come yet.
    stepDue();
    const bool clicked = pointerOver;
    end();
    if (clicked)
        button.stepOnce();
}

void Hold::captureLost()
{
    if (held)
        end();
}

void Hold::timeout()
{
    stepDue();
    // A step may have ended the hold, by a window that took the mouse.
    if (held)
        button.timeoutAt(schedule.nextDue());
}

// Every step that is due by now, counted from the press: a late timeout catches up, an early one makes none.
void Hold::stepDue()
{
    for (int due = schedule.takeDue(button.now()); due > 0; --due)
        if (pointerOver)
            button.stepOnce();
}

void Hold::end()
{
    held = false;
    button.stopTimeout();
    button.holdEnded();
    button.redraw();
}

} // namespace spin
