#pragma once

#include "rules/SpinHold.h"
#include "windows/platform/DueTimer.h"
#include "windows/platform/SpinArrowFace.h"

#include <windows.h>

#include <functional>
#include <memory>

// One of the two small buttons inside the right end of the spin edit, a child window of the field, which
// holds the mouse capture from the press to the release. The hold and its repeat follow the shared rule
// (rules/SpinHold.h). Its face is the system's: lit under the pointer, pushed while held there, grey while the
// field is disabled.
class SpinArrowButton : private spin::HeldButton {
public:
    using Direction = SpinArrowFace::Direction;

    // `pressed` runs when the left button goes down on it, `step` for each step.
    SpinArrowButton(Direction direction, HWND field, std::function<void()> pressed, std::function<void()> step);
    ~SpinArrowButton() override;
    SpinArrowButton(const SpinArrowButton &) = delete;
    SpinArrowButton &operator=(const SpinArrowButton &) = delete;

    HWND handle() const { return window; }
    // The field was enabled or disabled.
    void fieldEnabledChanged() { redraw(); }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    SpinArrowFace::State faceState() const;
    bool isOver(POINT position) const;
    void pointerMoved(POINT position);
    void pointerLeft();

    int64_t now() const override { return repeatTimer->now(); }
    void timeoutAt(int64_t due) override { repeatTimer->fireAt(due); }
    void stopTimeout() override { repeatTimer->stop(); }
    void redraw() override { InvalidateRect(window, nullptr, FALSE); }
    void stepOnce() override { step(); }
    void holdEnded() override;

    Direction direction;
    std::function<void()> pressed;
    std::function<void()> step;
    std::unique_ptr<DueTimer> repeatTimer;
    spin::Hold hold{*this};
    HWND window = nullptr;
    std::unique_ptr<SpinArrowFace> face;
    // Whether the pointer is over the button, followed until it leaves.
    bool pointerOver = false;
};
