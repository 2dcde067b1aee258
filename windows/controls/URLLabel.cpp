#include "windows/controls/URLLabel.h"

#include "rules/AccessibleTexts.h"
#include "windows/platform/CursorTable.h"
#include "windows/platform/ShellOpen.h"

#include <oleacc.h>

namespace {
// A handle of our own each time (not the shared one LoadCursorW gives), so that the cursor table may
// destroy the one it replaces.
HCURSOR loadHandCursor()
{
    return static_cast<HCURSOR>(LoadImageW(GetModuleHandleW(nullptr), L"HANDPOINT", IMAGE_CURSOR, 0, 0, 0));
}
} // namespace

TURLLabel::TURLLabel(std::u16string_view name, ControlHost &host, RECT bounds, std::u16string_view text,
                     const Style &style)
    : Label(name, host, bounds, text, style)
{
    // Every label loads the hand again; one that fails to load leaves the number without a cursor.
    registerCursor(HandCursorNumber, loadHandCursor());
    setCursor(HandCursorNumber);
}

void TURLLabel::setHotTrack(bool on) { changeSetting(HotTrack, on); }

void TURLLabel::setHotColor(Colour colour) { changeSetting(HotColor, colour); }

void TURLLabel::setPushedColor(Colour colour) { changeSetting(PushedColor, colour); }

// A new setting shows at the next hover, press or release; the colour in force stays.
template <typename T> void TURLLabel::changeSetting(T &setting, T value)
{
    if (setting == value)
        return;
    setting = value;
    invalidate();
}

void TURLLabel::mouseEnter() { tracking.pointerEntered(); }

void TURLLabel::mouseLeave() { tracking.pointerLeft(); }

void TURLLabel::mouseDown(MouseButton, POINT)
{
    tracking.pressed();
    openIfExecutable();
}

// The release looks where the pointer is now, not where it was released.
void TURLLabel::mouseUp(MouseButton, POINT) { tracking.released(); }

std::optional<AccessibleFacts> TURLLabel::accessibleFacts() const
{
    return AccessibleFacts{ROLE_SYSTEM_LINK, caption(), texts::accessibleLinkAction};
}

// What a press and a release over the link do, but for the colours, which follow the pointer.
void TURLLabel::doDefaultAction()
{
    openIfExecutable();
    click();
}

void TURLLabel::openIfExecutable() const
{
    if (Executable)
        shellOpen(caption());
}

void TURLLabel::showFontColour(linklabel::Shade shade)
{
    switch (shade) {
    case linklabel::Shade::Hot:
        setFontColour(HotColor);
        break;
    case linklabel::Shade::Pushed:
        setFontColour(PushedColor);
        break;
    case linklabel::Shade::Saved:
        setFontColour(savedColour);
        break;
    }
}

bool TURLLabel::pointerIsOver() const
{
    POINT pointer;
    GetCursorPos(&pointer);
    ScreenToClient(parentWindow(), &pointer);
    const RECT box = bounds();
    return PtInRect(&box, pointer);
}
