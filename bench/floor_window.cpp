// The floor of the Windows program: the least Win32 program that does a tick's work. A window of the
// countdown window's size, centred, whose title and one static text show the count, changed once a second
// by a system timer. S starts the timer, as it starts the countdown; until then the window stays as it opened.
#include "rules/Countdown.h"

#include <windows.h>

#include <string>

namespace {
constexpr wchar_t ClassName[] = L"OrvandelFloor";
constexpr UINT_PTR TickTimer = 1;
constexpr int ClientWidth = 415;
constexpr int ClientHeight = 206;

struct Floor {
    HWND text = nullptr;
    int32_t secondsLeft = 359999;
};

Floor &floor()
{
    static Floor state;
    return state;
}

const wchar_t *wide(const std::u16string &text) { return reinterpret_cast<const wchar_t *>(text.c_str()); }

void showCount(HWND window)
{
    const std::u16string name = countdown::countName(floor().secondsLeft);
    SetWindowTextW(window, wide(countdown::windowTitle(name)));
    SetWindowTextW(floor().text, wide(countdown::headline(name)));
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == 'S')
            SetTimer(window, TickTimer, countdown::TickInterval, nullptr);
        return 0;
    case WM_TIMER:
        floor().secondsLeft = countdown::afterTick(floor().secondsLeft);
        showCount(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND makeWindow(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    RECT frame{0, 0, ClientWidth, ClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    return CreateWindowExW(exStyle, ClassName, L"floor", style, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                           (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr, instance,
                           nullptr);
}
} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    HWND window = makeWindow(instance);
    // Where the countdown window shows its headline.
    floor().text =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 26, 16, 343, 25, window, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
