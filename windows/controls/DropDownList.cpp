#include "windows/controls/DropDownList.h"

#include "windows/platform/WideText.h"

#include <commctrl.h>

namespace {
int windowHeight(HWND window)
{
    RECT frame;
    GetWindowRect(window, &frame);
    return frame.bottom - frame.top;
}

// The list's own border, above and below its rows.
constexpr int ListBorders = 2;
} // namespace

void DropDownList::configure(int fieldHeight, int itemHeight, int visibleRows)
{
    HWND list = handle();
    // The combo box passes a row height on to its list only when it draws the rows itself; the list takes
    // it directly.
    SendMessageW(openList(), LB_SETITEMHEIGHT, 0, itemHeight);
    SendMessageW(list, CB_SETMINVISIBLE, visibleRows, 0);
    // A combo box's window height, given at creation or set later, also measures the open list.
    RECT frame;
    GetWindowRect(list, &frame);
    SetWindowPos(list, nullptr, 0, 0, frame.right - frame.left, fieldHeight + visibleRows * itemHeight + ListBorders,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The closed field measures its font's line and borders; its text area takes up the difference. Some
    // combo boxes add to the height they are given, so it is measured again until it fits.
    auto textArea = int(SendMessageW(list, CB_GETITEMHEIGHT, WPARAM(-1), 0));
    for (int attempt = 0; attempt < 3 && windowHeight(list) != fieldHeight; ++attempt) {
        textArea += fieldHeight - windowHeight(list);
        SendMessageW(list, CB_SETITEMHEIGHT, WPARAM(-1), textArea);
    }
}

void DropDownList::addItems(const std::vector<std::u16string> &entries)
{
    HWND list = handle();
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    // Room for all of them at once, rather than growing entry by entry through a folder of thousands.
    size_t characters = 0;
    for (const std::u16string &entry : entries)
        characters += entry.size() + 1;
    SendMessageW(list, CB_INITSTORAGE, entries.size(), characters * sizeof(wchar_t));
    for (const std::u16string &entry : entries)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

std::vector<std::u16string> DropDownList::items() const
{
    HWND list = handle();
    std::vector<std::u16string> texts;
    const auto count = int(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto length = size_t(SendMessageW(list, CB_GETLBTEXTLEN, i, 0));
        std::wstring text(length + 1, L'\0');
        SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(length);
        texts.push_back(fromWide(text));
    }
    return texts;
}

int DropDownList::ItemIndex() const { return int(SendMessageW(handle(), CB_GETCURSEL, 0, 0)); }

HWND DropDownList::openList() const
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(handle(), &info);
    return info.hwndList;
}

void DropDownList::command(int code)
{
    if (code == CBN_SELCHANGE && onChange)
        onChange();
}
