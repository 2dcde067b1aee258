#pragma once

#include "windows/toolkit/WindowedControl.h"

#include <functional>
#include <string>
#include <vector>

// A drop-down list (a combo box of the CBS_DROPDOWNLIST style) as the form data describes it. The open list
// lies right below the field, or right above it where the screen has no room below, and is exactly as wide
// as the field: longer entries are cut. The combo box does that itself; this sets the heights and reports
// the user's changes of the selection.
class DropDownList : public WindowedControl {
public:
    using WindowedControl::WindowedControl;

    // After the font is set: the closed field `fieldHeight` pixels high, the rows of the open list
    // `itemHeight`, `visibleRows` of them shown at a time, scrolling for more.
    void configure(int fieldHeight, int itemHeight, int visibleRows);

    // Appends the entries in one go, drawing once at the end.
    void addItems(const std::vector<std::u16string> &entries);
    // The entries' texts, in their order.
    std::vector<std::u16string> items() const;
    // Position of the selected entry, -1 for none.
    int ItemIndex() const;
    // The open list's window.
    HWND openList() const;

    // After each change of the selection that the user makes, by mouse or by keyboard.
    std::function<void()> onChange;
    void command(int code) override;
};
