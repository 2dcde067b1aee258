#pragma once

#include "windows/toolkit/Colour.h"
#include "windows/toolkit/ControlHost.h"
#include "windows/toolkit/WindowedControl.h"

#include <memory>

// A plain container window with a background colour of its own, no border and no focus; it paints the
// graphic controls placed on it.
class Panel : public WindowedControl {
public:
    Panel(std::u16string_view name, HWND parent, const RECT &bounds, Colour colour, int id);
    ~Panel() override;

    ControlHost &host() { return *controls; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Colour background;
    std::unique_ptr<ControlHost> controls;
};
