#include "windows/controls/URLLabel.h"

#include "windows/platform/CursorTable.h"
#include "windows/platform/ShellOpen.h"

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

void TURLLabel::mouseEnter() { setPointerOver(true); }

void TURLLabel::mouseLeave() { setPointerOver(false); }

void TURLLabel::mouseDown(MouseButton, POINT)
{
    if (HotTrack)
        setFontColour(PushedColor);
    if (Executable)
        shellOpen(caption());
}

// Where the pointer is now, not where it was released: the click's handler may have run a while, a modal
// window among others. An enter or leave that comes after this then finds the label in the state it
// already shows, and cannot save the hot colour as the colour to come back to.
void TURLLabel::mouseUp(MouseButton, POINT)
{
    pointerOver = pointerIsOver();
    if (HotTrack) {
        setFontColour(pointerOver ? HotColor : savedColour);
        invalidate();
    }
}

void TURLLabel::setPointerOver(bool over)
{
    if (over == pointerOver)
        return;
    pointerOver = over;
    if (!HotTrack)
        return;
    if (over) {
        savedColour = fontColour();
        setFontColour(HotColor);
    } else {
        setFontColour(savedColour);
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
