#include "windows/platform/TaskWindows.h"

#include "windows/platform/Application.h"

namespace {
struct Collection {
    HWND except;
    std::vector<HWND> *windows;
};

BOOL CALLBACK collectEnabled(HWND window, LPARAM context)
{
    auto *collection = reinterpret_cast<Collection *>(context);
    if (window != collection->except && IsWindowVisible(window) && IsWindowEnabled(window))
        collection->windows->push_back(window);
    return TRUE;
}
} // namespace

DisabledTaskWindows::DisabledTaskWindows(HWND except, HWND activeAfter) : activeAfter(activeAfter)
{
    Collection collection{except, &disabled};
    EnumThreadWindows(GetCurrentThreadId(), collectEnabled, reinterpret_cast<LPARAM>(&collection));
    for (HWND window : disabled)
        EnableWindow(window, FALSE);
}

DisabledTaskWindows::~DisabledTaskWindows()
{
    for (HWND window : disabled) {
        if (IsWindow(window))
            EnableWindow(window, TRUE);
    }
    if (activeAfter && IsWindow(activeAfter) && IsWindowVisible(activeAfter))
        SetActiveWindow(activeAfter);
}

HWND activeOwner()
{
    HWND active = GetActiveWindow();
    return active ? active : Application::window();
}
