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
    repeatTimer->onTimeout = [this] { repeat(); };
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
        press();
        return 0;
    case WM_MOUSEMOVE:
        if (held)
            followPointer(pointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (held)
            release(pointOf(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // Taken away by another window (a message box, a menu): the hold ends without a step.
        if (held)
            endHold();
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
    if (held && pointerOver)
        state |= DFCS_PUSHED;
    DrawFrameControl(dc, &face, DFC_SCROLL, state);
    EndPaint(window, &paintStruct);
}

void SpinArrowButton::press()
{
    held = true;
    pointerOver = true;
    SetCapture(window);
    schedule.start(repeatTimer->now());
    repeatTimer->fireAt(schedule.nextDue());
    InvalidateRect(window, nullptr, FALSE);
    pressed();
}

void SpinArrowButton::release(POINT position)
{
    followPointer(position);
    // A step that fell due before the release counts, even if its timeout has not come yet.
    repeatDueSteps();
    const bool over = pointerOver;
    endHold();
    if (over)
        step();
}

void SpinArrowButton::endHold()
{
    held = false;
    repeatTimer->stop();
    if (GetCapture() == window)
        ReleaseCapture();
    InvalidateRect(window, nullptr, FALSE);
}

void SpinArrowButton::repeat()
{
    repeatDueSteps();
    if (held)
        repeatTimer->fireAt(schedule.nextDue());
}

// The schedule goes on at its pace while the pointer is away, so that coming back does not restart the
// first delay; only the steps pause.
void SpinArrowButton::repeatDueSteps()
{
    for (int due = schedule.takeDue(repeatTimer->now()); due > 0; --due)
        if (pointerOver)
            step();
}

void SpinArrowButton::followPointer(POINT position)
{
    RECT face;
    GetClientRect(window, &face);
    const bool over = PtInRect(&face, position);
    if (over == pointerOver)
        return;
    pointerOver = over;
    InvalidateRect(window, nullptr, FALSE);
}
