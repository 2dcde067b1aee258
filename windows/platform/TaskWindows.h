#pragma once

#include <windows.h>

#include <vector>

// While a modal window or box is open, every other window of the program is disabled, and when it closes
// they are enabled again and `activeAfter` gets the activation back. `except` is left alone: a message box
// disables its owner itself.
class DisabledTaskWindows {
public:
    explicit DisabledTaskWindows(HWND except, HWND activeAfter);
    ~DisabledTaskWindows();
    DisabledTaskWindows(const DisabledTaskWindows &) = delete;
    DisabledTaskWindows &operator=(const DisabledTaskWindows &) = delete;

private:
    std::vector<HWND> disabled;
    HWND activeAfter;
};

// The program's window the user works in now: the active one, or the application window when none is.
HWND activeOwner();
