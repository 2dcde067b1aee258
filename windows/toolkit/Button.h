#pragma once

#include "windows/toolkit/WindowedControl.h"

#include <functional>

// A push button. A press, by mouse or key, sets the form's modal result to the button's own when that is
// not 0, then runs onClick.
class Button : public WindowedControl {
public:
    // Pressed by Esc; the modal result a press gives the form.
    struct Role {
        bool isCancel;
        int modalResult;
    };

    Button(std::u16string_view name, HWND window, const Role &role, std::function<void(int)> setModalResult);

    bool isCancel() const { return role.isCancel; }
    // Presses the button as a click would.
    void click();
    std::function<void()> onClick;

    void command(int code) override;

private:
    Role role;
    std::function<void(int)> setModalResult;
};
