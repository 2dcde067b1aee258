#pragma once

#include <windows.h>

// The face of one arrow button of a spin field, as the system draws it: through the theme's spin parts while
// visual styles are on (Windows 10 and 11 always), else as the classic 3-D scroll arrow.
class SpinArrowFace {
public:
    enum class Direction { Up, Down };
    enum class State { Normal, Hot, Pressed, Disabled };

    // Follows the theme of `window`, the button, and what shows behind it.
    explicit SpinArrowFace(HWND window);
    ~SpinArrowFace();
    SpinArrowFace(const SpinArrowFace &) = delete;
    SpinArrowFace &operator=(const SpinArrowFace &) = delete;

    // The theme, or visual styles altogether, came or went (WM_THEMECHANGED).
    void themeChanged();
    void draw(HDC dc, const RECT &face, Direction direction, State state) const;

private:
    void drawThemed(HDC dc, RECT &face, Direction direction, State state) const;

    HWND window;
    // The theme's data (an HTHEME); null where no theme is active, or none for this window.
    HANDLE theme = nullptr;
};
