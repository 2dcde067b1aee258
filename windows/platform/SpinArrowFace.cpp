#include "windows/platform/SpinArrowFace.h"

#include <uxtheme.h>
#include <vsstyle.h>

namespace {
// The spin parts' states: each part numbers its normal, hot, pressed and disabled state alike.
int themeState(SpinArrowFace::State state)
{
    switch (state) {
    case SpinArrowFace::State::Hot:
        return UPS_HOT;
    case SpinArrowFace::State::Pressed:
        return UPS_PRESSED;
    case SpinArrowFace::State::Disabled:
        return UPS_DISABLED;
    case SpinArrowFace::State::Normal:
        break;
    }
    return UPS_NORMAL;
}

UINT classicState(SpinArrowFace::Direction direction, SpinArrowFace::State state)
{
    UINT classic = direction == SpinArrowFace::Direction::Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN;
    if (state == SpinArrowFace::State::Pressed)
        classic |= DFCS_PUSHED;
    if (state == SpinArrowFace::State::Disabled)
        classic |= DFCS_INACTIVE;
    return classic;
}
} // namespace

SpinArrowFace::SpinArrowFace(HWND window) : window(window) { themeChanged(); }

SpinArrowFace::~SpinArrowFace()
{
    if (theme)
        CloseThemeData(theme);
}

void SpinArrowFace::themeChanged()
{
    if (theme)
        CloseThemeData(theme);
    theme = OpenThemeData(window, VSCLASS_SPIN);
}

void SpinArrowFace::draw(HDC dc, const RECT &face, Direction direction, State state) const
{
    RECT area = face;
    if (theme)
        drawThemed(dc, area, direction, state);
    else
        DrawFrameControl(dc, &area, DFC_SCROLL, classicState(direction, state));
}

void SpinArrowFace::drawThemed(HDC dc, RECT &face, Direction direction, State state) const
{
    const int part = direction == Direction::Up ? SPNP_UP : SPNP_DOWN;
    const int partState = themeState(state);
    // Where the part's picture leaves gaps, the field it stands in shows through.
    if (IsThemeBackgroundPartiallyTransparent(theme, part, partState))
        DrawThemeParentBackground(window, dc, &face);
    DrawThemeBackground(theme, dc, part, partState, &face, nullptr);
}
