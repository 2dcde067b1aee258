#pragma once

#include "windows/platform/AccessibleWindow.h"
#include "windows/toolkit/FormObject.h"

#include <windows.h>

#include <memory>
#include <string>

// An object with a window of its own, a child of the form or of a panel, known to its parent by its id.
class WindowedControl : public FormObject {
public:
    WindowedControl(std::u16string_view name, HWND window);
    ~WindowedControl() override;

    HWND handle() const { return window; }
    int id() const { return GetDlgCtrlID(window); }
    std::u16string caption() const;
    void setCaption(std::u16string_view caption);
    // Names the control for screen readers otherwise than by its caption.
    void setAccessibleName(std::u16string_view name);

    // A notification the control sent its parent in WM_COMMAND.
    virtual void command(int /*code*/) {}

private:
    static LRESULT CALLBACK accessibleSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR self);

    HWND window;
    std::unique_ptr<AccessibleWindow> accessible;
};

// Makes the child window of an object, hidden until the form has arranged its children.
HWND createChild(const wchar_t *className, std::u16string_view text, DWORD style, DWORD exStyle, const RECT &bounds,
                 HWND parent, int id);
