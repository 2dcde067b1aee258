#include "windows/toolkit/WindowedControl.h"

#include "windows/platform/WideText.h"

#include <commctrl.h>

WindowedControl::WindowedControl(std::u16string_view name, HWND window) : FormObject(name), window(window) {}

WindowedControl::~WindowedControl()
{
    if (accessible)
        RemoveWindowSubclass(window, accessibleSubclass, 0);
    if (IsWindow(window))
        DestroyWindow(window);
}

void WindowedControl::setAccessibleName(std::u16string_view name)
{
    if (!accessible)
        SetWindowSubclass(window, accessibleSubclass, 0, reinterpret_cast<DWORD_PTR>(this));
    accessible = std::make_unique<AccessibleWindow>(window, name);
}

LRESULT CALLBACK WindowedControl::accessibleSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                     DWORD_PTR self)
{
    if (message == WM_GETOBJECT) {
        if (const auto answer = reinterpret_cast<WindowedControl *>(self)->accessible->answer(wParam, lParam))
            return *answer;
    }
    return DefSubclassProc(window, message, wParam, lParam);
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
