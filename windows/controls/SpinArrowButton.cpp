#include "windows/controls/SpinArrowButton.h"

#include <windowsx.h>

namespace {
constexpr wchar_t ClassName[] = L"OrvandelSpinArrowButton";

void registerClass()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // The field's text cursor would otherwise show over the buttons.
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = ClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

POINT pointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
} // namespace

SpinArrowButton::SpinArrowButton(Direction direction, HWND field, std::function<void()> pressed,
                                 std::function<void()> step)
    : direction(direction), pressed(std::move(pressed)), step(std::move(step)), repeatTimer(makeDueTimer())
{
    registerClass();
    repeatTimer->onTimeout = [this] { hold.timeout(); };
    window = CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, field, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc));
}

SpinArrowButton::~SpinArrowButton()
{
    if (IsWindow(window)) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
        DestroyWindow(window);
    }
}

LRESULT CALLBACK SpinArrowButton::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *button = reinterpret_cast<SpinArrowButton *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return button->handleMessage(message, wParam, lParam);
}

LRESULT SpinArrowButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(window);
        hold.press();
        pressed();
        return 0;
    case WM_MOUSEMOVE:
        hold.pointerMoved(isOver(pointOf(lParam)));
        return 0;
    case WM_LBUTTONUP:
        hold.release(isOver(pointOf(lParam)));
        return 0;
    case WM_CAPTURECHANGED:
        // Taken away by another window (a message box, a menu), or let go at the hold's end.
        hold.captureLost();
        return 0;
    case WM_NCDESTROY:
        window = nullptr;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void SpinArrowButton::paint()
{
    PAINTSTRUCT paintStruct;
    HDC dc = BeginPaint(window, &paintStruct);
    RECT face;
    GetClientRect(window, &face);
    UINT state = direction == Direction::Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN;
    if (hold.looksPushed())
        state |= DFCS_PUSHED;
    DrawFrameControl(dc, &face, DFC_SCROLL, state);
    EndPaint(window, &paintStruct);
}

bool SpinArrowButton::isOver(POINT position) const
{
    RECT face;
    GetClientRect(window, &face);
    return PtInRect(&face, position);
}

void SpinArrowButton::holdEnded()
{
    if (GetCapture() == window)
        ReleaseCapture();
}
