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
    face = std::make_unique<SpinArrowFace>(window);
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
        pointerMoved(pointOf(lParam));
        return 0;
    case WM_MOUSELEAVE:
        pointerLeft();
        return 0;
    case WM_LBUTTONUP:
        hold.release(isOver(pointOf(lParam)));
        return 0;
    case WM_CAPTURECHANGED:
        // Taken away by another window (a message box, a menu), or let go at the hold's end.
        hold.captureLost();
        return 0;
    case WM_THEMECHANGED:
        face->themeChanged();
        redraw();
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
    RECT area;
    GetClientRect(window, &area);
    face->draw(dc, area, direction, faceState());
    EndPaint(window, &paintStruct);
}

// Pushed only while held with the pointer over it; lit under the pointer when no hold is on.
SpinArrowFace::State SpinArrowButton::faceState() const
{
    if (!IsWindowEnabled(GetParent(window)))
        return SpinArrowFace::State::Disabled;
    if (hold.looksPushed())
        return SpinArrowFace::State::Pressed;
    if (pointerOver && !hold.isHeld())
        return SpinArrowFace::State::Hot;
    return SpinArrowFace::State::Normal;
}

void SpinArrowButton::pointerMoved(POINT position)
{
    const bool over = isOver(position);
    hold.pointerMoved(over);
    if (over == pointerOver)
        return;
    pointerOver = over;
    if (over) {
        // The system says when the pointer leaves, which brings no move of its own.
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, window, 0};
        TrackMouseEvent(&leave);
    }
    redraw();
}

void SpinArrowButton::pointerLeft()
{
    if (!pointerOver)
        return;
    pointerOver = false;
    redraw();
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
