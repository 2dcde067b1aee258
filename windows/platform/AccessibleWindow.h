#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a screen reader is told of one part of a window that the window paints itself.
struct AccessibleFacts {
    // A ROLE_SYSTEM_ value of oleacc.h.
    long role;
    std::u16string name;
    // What the default action is called; empty where the part has none.
    std::u16string_view defaultAction;
};

struct AccessiblePart {
    AccessibleFacts facts;
    // In the window's client coordinates.
    RECT bounds;
    bool visible;
};

// The parts a window paints itself, and their default actions.
class AccessibleParts {
public:
    virtual std::vector<AccessiblePart> accessibleParts() const = 0;
    // Asked for by a screen reader, from another process perhaps: must not wait for what the action does.
    virtual void startDefaultAction(std::size_t part) = 0;

protected:
    ~AccessibleParts() = default;
};

class WindowAccessible;

// What a window tells screen readers through the system's accessibility interface (IAccessible, as
// oleacc's clients and UI Automation read it): the system's own object for the window, with either a name
// of its own or the parts that the window paints among its children, all of them in reading order. The window's
// procedure hands it WM_GETOBJECT. Once this is gone, the objects that screen readers may still hold answer that they
// are disconnected.
class AccessibleWindow {
public:
    // A window the system knows, named otherwise than by its text, such as a button that shows a glyph.
    AccessibleWindow(HWND window, std::u16string_view name);
    // A window whose client area holds `parts`, which must outlive this, beside its child windows.
    AccessibleWindow(HWND window, AccessibleParts &parts);
    ~AccessibleWindow();
    AccessibleWindow(const AccessibleWindow &) = delete;
    AccessibleWindow &operator=(const AccessibleWindow &) = delete;

    // The answer to WM_GETOBJECT; nothing where the system's own answer serves.
    std::optional<LRESULT> answer(WPARAM wParam, LPARAM lParam);
    // Tells screen readers that the name of part `part` (its place among accessibleParts()) has changed.
    void partNameChanged(std::size_t part) const;

private:
    WindowAccessible *objectFor(LONG objectId);

    HWND window;
    std::optional<std::u16string> name;
    AccessibleParts *parts = nullptr;
    WindowAccessible *client = nullptr;
    WindowAccessible *frame = nullptr;
};
