#pragma once

#include "windows/platform/AccessibleWindow.h"
#include "windows/toolkit/FormObject.h"
#include "windows/toolkit/MouseButton.h"

#include <windows.h>

#include <functional>
#include <optional>

class ControlHost;

// An object without a window of its own: its parent window paints it and passes it the mouse.
class GraphicControl : public FormObject {
public:
    GraphicControl(std::u16string_view name, ControlHost &host, RECT bounds);
    ~GraphicControl() override;

    // In the parent's client coordinates.
    RECT bounds() const { return box; }
    void setBounds(const RECT &bounds);
    int width() const { return box.right - box.left; }
    int height() const { return box.bottom - box.top; }
    bool visible() const { return shown; }
    void setVisible(bool visible);
    HWND parentWindow() const;
    // The cursor number shown over the control; 0 for the system's arrow.
    int cursor() const { return cursorNumber; }
    void setCursor(int number) { cursorNumber = number; }

    // Redraws the control, the parent's background behind it included: at the next WM_PAINT, or now.
    void invalidate() const;
    void repaintNow() const;
    virtual void paint(HDC dc) = 0;

    // Whether the control changes as the pointer comes and goes: only then must the parent learn that the
    // pointer has left the window, which costs Wine a steady poll of the pointer.
    virtual bool followsPointer() const { return false; }
    // Mouse notifications from the parent; positions in the control's client coordinates.
    virtual void mouseEnter() {}
    virtual void mouseLeave() {}
    virtual void mouseDown(MouseButton, POINT) {}
    virtual void mouseUp(MouseButton, POINT) {}
    // A left press on the control released over it, before mouseUp for that release.
    virtual void click();
    std::function<void()> onClick;

    // What a screen reader is told of the control; nothing for a mere decoration.
    virtual std::optional<AccessibleFacts> accessibleFacts() const { return std::nullopt; }
    // The default action a screen reader asks for, run from the message loop.
    virtual void doDefaultAction() {}

protected:
    // Tells screen readers that what accessibleFacts() names the control has changed.
    void accessibleNameChanged() const;

private:
    ControlHost &host;
    RECT box;
    bool shown = true;
    int cursorNumber = 0;
};
