#include "windows/toolkit/GraphicControl.h"

#include "windows/toolkit/ControlHost.h"

GraphicControl::GraphicControl(std::u16string_view name, ControlHost &host, RECT bounds)
    : FormObject(name), host(host), box(bounds)
{
    host.add(this);
}

GraphicControl::~GraphicControl() { host.remove(this); }

void GraphicControl::setBounds(const RECT &bounds)
{
    invalidate();
    box = bounds;
    invalidate();
}

void GraphicControl::setVisible(bool visible)
{
    shown = visible;
    invalidate();
}

HWND GraphicControl::parentWindow() const { return host.window(); }

// A hidden window is painted whole when it is shown: marking parts of it is a request to the window server
// each (under Wine), three for each text while the windows are built.
void GraphicControl::invalidate() const
{
    if (IsWindowVisible(host.window()))
        InvalidateRect(host.window(), &box, TRUE);
}

void GraphicControl::repaintNow() const { host.paintNow(box); }

void GraphicControl::accessibleNameChanged() const { host.accessibleNameChanged(this); }

void GraphicControl::click()
{
    if (onClick)
        onClick();
}
