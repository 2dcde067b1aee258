#pragma once

#include "rules/SpinSteps.h"
#include "windows/platform/DueTimer.h"

#include <windows.h>

#include <functional>
#include <memory>

// One of the two small buttons inside the right end of the spin edit, a child window of the field. A click
// steps once, at the release, if the pointer is still over the button. Held down, the button steps on its
// repeat schedule counted from the press, but only while the pointer is over it.
class SpinArrowButton {
public:
    enum class Direction { Up, Down };

    // `pressed` runs when the left button goes down on it, `step` for each step.
    SpinArrowButton(Direction direction, HWND field, std::function<void()> pressed, std::function<void()> step);
    ~SpinArrowButton();
    SpinArrowButton(const SpinArrowButton &) = delete;
    SpinArrowButton &operator=(const SpinArrowButton &) = delete;

    HWND handle() const { return window; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void press();
    void release(POINT position);
    void endHold();
    void repeat();
    void repeatDueSteps();
    void followPointer(POINT position);

    Direction direction;
    std::function<void()> pressed;
    std::function<void()> step;
    std::unique_ptr<DueTimer> repeatTimer;
    spin::RepeatSchedule schedule;
    HWND window = nullptr;
    bool held = false;
    bool pointerOver = false;
};
