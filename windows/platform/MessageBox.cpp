#include "windows/platform/MessageBox.h"

#include "windows/platform/Application.h"
#include "windows/platform/ScreenCentre.h"
#include "windows/platform/TaskWindows.h"
#include "windows/platform/WideText.h"

#include <algorithm>
#include <vector>

namespace {
// The boxes already placed; a box that is activated again (the user came back to it) stays where it is.
thread_local std::vector<HWND> placedBoxes;
thread_local int openBoxes = 0;

bool isMessageBox(HWND window)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return std::wstring_view(className) == L"#32770";
}

// The box has its final size when it is first activated, just before it shows.
LRESULT CALLBACK placeBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        if (isMessageBox(window) && std::find(placedBoxes.begin(), placedBoxes.end(), window) == placedBoxes.end()) {
            placedBoxes.push_back(window);
            centreOnScreen(window);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class BoxPlacement {
public:
    BoxPlacement() : hook(SetWindowsHookExW(WH_CBT, placeBox, nullptr, GetCurrentThreadId())) { ++openBoxes; }
    ~BoxPlacement()
    {
        UnhookWindowsHookEx(hook);
        // Handles of closed boxes may be given to new windows.
        if (--openBoxes == 0)
            placedBoxes.clear();
    }
    BoxPlacement(const BoxPlacement &) = delete;
    BoxPlacement &operator=(const BoxPlacement &) = delete;

private:
    HHOOK hook;
};
} // namespace

void showMessageBox(std::u16string_view text, UINT icon)
{
    HWND owner = activeOwner();
    DisabledTaskWindows others(owner, owner);
    BoxPlacement placement;
    MessageBoxW(owner, toWide(text).c_str(), toWide(Application::title()).c_str(), MB_OK | icon);
}
