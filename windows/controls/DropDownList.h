#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A drop-down list (a combo box of the CBS_DROPDOWNLIST style) as the form data describes it. The open list
// lies right below the field, or right above it where the screen has no room below, and is exactly as wide
// as the field: longer entries are cut. The combo box does that itself; these set the heights.
namespace dropdownlist {

// After the font is set: the closed field `fieldHeight` pixels high, the rows of the open list `itemHeight`,
// `visibleRows` of them shown at a time, scrolling for more.
void configure(HWND list, int fieldHeight, int itemHeight, int visibleRows);

// Appends the entries in one go, drawing once at the end.
void addItems(HWND list, const std::vector<std::u16string> &entries);

// The entries' texts, in their order.
std::vector<std::u16string> items(HWND list);

// Position of the selected entry, -1 for none.
int itemIndex(HWND list);

// The open list's window.
HWND openList(HWND list);

} // namespace dropdownlist
