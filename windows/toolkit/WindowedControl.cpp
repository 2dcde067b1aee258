#include "windows/toolkit/WindowedControl.h"

#include "windows/platform/WideText.h"

WindowedControl::WindowedControl(std::u16string_view name, HWND window) : FormObject(name), window(window) {}

WindowedControl::~WindowedControl()
{
    if (IsWindow(window))
        DestroyWindow(window);
}

std::u16string WindowedControl::caption() const { return windowText(window); }

void WindowedControl::setCaption(std::u16string_view caption) { setWindowText(window, caption); }

HWND createChild(const wchar_t *className, std::u16string_view text, DWORD style, DWORD exStyle, const RECT &bounds,
                 HWND parent, int id)
{
    return CreateWindowExW(exStyle, className, toWide(text).c_str(), WS_CHILD | style, bounds.left, bounds.top,
                           bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                           reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
}
