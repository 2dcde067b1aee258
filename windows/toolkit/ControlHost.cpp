#include "windows/toolkit/ControlHost.h"

#include "windows/platform/CursorTable.h"
#include "windows/toolkit/GraphicControl.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
POINT pointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

POINT within(const GraphicControl &control, POINT point)
{
    const RECT bounds = control.bounds();
    return {point.x - bounds.left, point.y - bounds.top};
}

bool contains(const GraphicControl &control, POINT point)
{
    const RECT bounds = control.bounds();
    return PtInRect(&bounds, point);
}

// A screen reader's request, which must not wait for what it starts (a modal dialog, say), comes back to
// the window from its message queue.
UINT defaultActionMessage()
{
    static const UINT message = RegisterWindowMessageW(L"OrvandelDefaultAction");
    return message;
}
} // namespace

void ControlHost::remove(GraphicControl *control)
{
    std::erase(controls, control);
    if (hovered == control)
        hovered = nullptr;
    if (captured == control)
        captured = nullptr;
}

std::optional<LRESULT> ControlHost::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == defaultActionMessage()) {
        runDefaultAction(reinterpret_cast<GraphicControl *>(wParam));
        return 0;
    }
    switch (message) {
    case WM_GETOBJECT:
        return accessible.answer(wParam, lParam);
    case WM_PAINT:
        paint();
        return 0;
    case WM_MOUSEMOVE:
        pointerAt(pointOf(lParam));
        return std::nullopt;
    case WM_MOUSELEAVE:
        leaveTracked = false;
        if (!captured)
            setHovered(nullptr);
        return 0;
    case WM_LBUTTONDOWN:
        press(MouseButton::Left, pointOf(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        press(MouseButton::Right, pointOf(lParam));
        return 0;
    case WM_MBUTTONDOWN:
        press(MouseButton::Middle, pointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        release(MouseButton::Left, pointOf(lParam));
        return 0;
    case WM_RBUTTONUP:
        release(MouseButton::Right, pointOf(lParam));
        return 0;
    case WM_MBUTTONUP:
        release(MouseButton::Middle, pointOf(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hostWindow)
            captured = nullptr;
        return std::nullopt;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == hostWindow && LOWORD(lParam) == HTCLIENT && showCursor())
            return TRUE;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::vector<GraphicControl *> ControlHost::toldControls() const
{
    std::vector<GraphicControl *> told;
    std::copy_if(controls.begin(), controls.end(), std::back_inserter(told),
                 [](const GraphicControl *control) { return control->accessibleFacts().has_value(); });
    return told;
}

std::vector<AccessiblePart> ControlHost::accessibleParts() const
{
    std::vector<AccessiblePart> parts;
    for (const GraphicControl *control : toldControls())
        parts.push_back({*control->accessibleFacts(), control->bounds(), control->visible()});
    return parts;
}

void ControlHost::startDefaultAction(std::size_t part)
{
    const std::vector<GraphicControl *> told = toldControls();
    if (part < told.size())
        PostMessageW(hostWindow, defaultActionMessage(), reinterpret_cast<WPARAM>(told[part]), 0);
}

// The control may have gone since the request was posted.
void ControlHost::runDefaultAction(GraphicControl *control)
{
    if (std::find(controls.begin(), controls.end(), control) != controls.end())
        control->doDefaultAction();
}

void ControlHost::accessibleNameChanged(const GraphicControl *control) const
{
    const std::vector<GraphicControl *> told = toldControls();
    const auto found = std::find(told.begin(), told.end(), control);
    if (found != told.end())
        accessible.partNameChanged(std::size_t(found - told.begin()));
}

void ControlHost::paint()
{
    PAINTSTRUCT paintStruct;
    HDC dc = BeginPaint(hostWindow, &paintStruct);
    paintControls(dc, paintStruct.rcPaint);
    EndPaint(hostWindow, &paintStruct);
}

// As a static control paints a new text: through the window's DC at once, with the pixels a WM_PAINT for
// the area would give. Under Wine that spares the trip through WM_PAINT, several requests to the wineserver.
void ControlHost::paintNow(const RECT &area)
{
    HDC dc = GetDC(hostWindow);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SendMessageW(hostWindow, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    paintControls(dc, area);
    ReleaseDC(hostWindow, dc);
}

void ControlHost::paintControls(HDC dc, const RECT &area)
{
    for (GraphicControl *control : controls) {
        RECT overlap;
        const RECT bounds = control->bounds();
        if (control->visible() && IntersectRect(&overlap, &bounds, &area)) {
            const int saved = SaveDC(dc);
            IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
            control->paint(dc);
            RestoreDC(dc, saved);
        }
    }
}

GraphicControl *ControlHost::controlAt(POINT point) const
{
    const auto found = std::find_if(controls.rbegin(), controls.rend(), [point](const GraphicControl *control) {
        return control->visible() && contains(*control, point);
    });
    return found != controls.rend() ? *found : nullptr;
}

void ControlHost::pointerAt(POINT point)
{
    if (captured)
        setHovered(contains(*captured, point) ? captured : nullptr);
    else
        setHovered(controlAt(point));
}

void ControlHost::setHovered(GraphicControl *control)
{
    if (control == hovered)
        return;
    if (hovered)
        hovered->mouseLeave();
    hovered = control;
    trackLeave(hovered && hovered->followsPointer());
    if (hovered)
        hovered->mouseEnter();
}

// The system tells when the pointer leaves the window, so that a control that follows the pointer hears of
// it too. Only while such a control is under the pointer: Wine finds the leaving by asking for the
// pointer's place a few times a second for as long as the tracking lasts.
void ControlHost::trackLeave(bool on)
{
    if (on == leaveTracked)
        return;
    TRACKMOUSEEVENT tracking{sizeof tracking, DWORD(on ? TME_LEAVE : TME_LEAVE | TME_CANCEL), hostWindow, 0};
    TrackMouseEvent(&tracking);
    leaveTracked = on;
}

void ControlHost::press(MouseButton button, POINT point)
{
    GraphicControl *control = controlAt(point);
    if (!control)
        return;
    if (button == MouseButton::Left) {
        captured = control;
        SetCapture(hostWindow);
    }
    control->mouseDown(button, within(*control, point));
}

void ControlHost::release(MouseButton button, POINT point)
{
    GraphicControl *control = nullptr;
    if (button == MouseButton::Left && captured) {
        control = std::exchange(captured, nullptr);
        // Before the click: its handler may open a modal window, which needs the mouse.
        ReleaseCapture();
        if (contains(*control, point))
            control->click();
    } else {
        control = controlAt(point);
    }
    if (control && std::find(controls.begin(), controls.end(), control) != controls.end())
        control->mouseUp(button, within(*control, point));
    // The pointer may be elsewhere by now, after a modal window opened by the click.
    pointerAt(pointerPosition());
}

bool ControlHost::showCursor() const
{
    const GraphicControl *control = captured ? captured : controlAt(pointerPosition());
    if (!control || control->cursor() == 0)
        return false;
    SetCursor(cursorFor(control->cursor()));
    return true;
}

POINT ControlHost::pointerPosition() const
{
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(hostWindow, &point);
    return point;
}
