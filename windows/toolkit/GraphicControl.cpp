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

void GraphicControl::invalidate() const { InvalidateRect(host.window(), &box, TRUE); }

void GraphicControl::repaintNow() const { host.paintNow(box); }

void GraphicControl::accessibleNameChanged() const { host.accessibleNameChanged(this); }

void GraphicControl::click()
{
    if (onClick)
        onClick();
}
