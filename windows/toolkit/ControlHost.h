#pragma once

#include "windows/platform/AccessibleWindow.h"
#include "windows/toolkit/MouseButton.h"

#include <windows.h>

#include <optional>
#include <vector>

class GraphicControl;

// The part of a window that serves the graphic controls on it: paints them in creation order, finds the
// one under the pointer (the last created wins where they overlap), tells it when the pointer enters and
// leaves (leaving the window too, for a control that follows the pointer), passes it presses and releases,
// and shows its cursor. A left press captures the mouse for the control until the release; meanwhile only
// that control hears of entering and leaving. Screen readers find the controls that tell them anything
// among the window's children, and may ask for their default actions.
class ControlHost : private AccessibleParts {
public:
    explicit ControlHost(HWND window) : hostWindow(window), accessible(window, *this) {}
    ControlHost(const ControlHost &) = delete;
    ControlHost &operator=(const ControlHost &) = delete;

    HWND window() const { return hostWindow; }
    void add(GraphicControl *control) { controls.push_back(control); }
    void remove(GraphicControl *control);
    // Paints the window's background and the controls in `area` now, rather than at the next WM_PAINT.
    void paintNow(const RECT &area);
    void accessibleNameChanged(const GraphicControl *control) const;

    // The result of a message that the host answers itself; nothing for the others.
    std::optional<LRESULT> handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::vector<AccessiblePart> accessibleParts() const override;
    void startDefaultAction(std::size_t part) override;
    // The controls a screen reader is told of, in creation order.
    std::vector<GraphicControl *> toldControls() const;
    void runDefaultAction(GraphicControl *control);
    void paint();
    void paintControls(HDC dc, const RECT &area);
    GraphicControl *controlAt(POINT point) const;
    void pointerAt(POINT point);
    void setHovered(GraphicControl *control);
    void trackLeave(bool on);
    void press(MouseButton button, POINT point);
    void release(MouseButton button, POINT point);
    bool showCursor() const;
    POINT pointerPosition() const;

    HWND hostWindow;
    std::vector<GraphicControl *> controls;
    GraphicControl *hovered = nullptr;
    GraphicControl *captured = nullptr;
    bool leaveTracked = false;
    AccessibleWindow accessible;
};
