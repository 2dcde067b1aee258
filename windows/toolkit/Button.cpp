#include "windows/toolkit/Button.h"

Button::Button(std::u16string_view name, HWND window, const Role &role, std::function<void(int)> setModalResult)
    : WindowedControl(name, window), role(role), setModalResult(std::move(setModalResult))
{
}

void Button::click()
{
    if (role.modalResult != 0)
        setModalResult(role.modalResult);
    if (onClick)
        onClick();
}

void Button::command(int code)
{
    if (code == BN_CLICKED)
        click();
}
