#include "windows/toolkit/Panel.h"

#include "windows/platform/ErrorBox.h"

namespace {
constexpr wchar_t ClassName[] = L"OrvandelPanel";

const wchar_t *panelClass(WNDPROC procedure)
{
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = ClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered ? ClassName : L"STATIC";
}
} // namespace

Panel::Panel(std::u16string_view name, HWND parent, const RECT &bounds, Colour colour, int id)
    : WindowedControl(name, createChild(panelClass(windowProc), u"", WS_CLIPSIBLINGS, 0, bounds, parent, id)),
      background(colour), controls(std::make_unique<ControlHost>(handle()))
{
    SetWindowLongPtrW(handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// The window goes after the controls it hosts; its last messages find no panel.
Panel::~Panel() { SetWindowLongPtrW(handle(), GWLP_USERDATA, 0); }

LRESULT CALLBACK Panel::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *panel = reinterpret_cast<Panel *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!panel)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_ERASEBKGND) {
        RECT client;
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(toColorRef(panel->background));
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
        return 1;
    }
    // The last stop before the system's dispatch, which cannot carry an exception.
    std::optional<LRESULT> result;
    runHandler([&] { result = panel->host().handle(message, wParam, lParam); });
    return result ? *result : DefWindowProcW(window, message, wParam, lParam);
}
