#include "windows/toolkit/Label.h"

#include "windows/toolkit/TextCondensing.h"

#include <oleacc.h>

Label::Label(std::u16string_view name, ControlHost &host, RECT bounds, std::u16string_view text, const Style &style)
    : GraphicControl(name, host, bounds), text(text), fontName(style.font.name), look(style)
{
    look.font.name = fontName;
    fitToText();
}

void Label::setCaption(std::u16string_view caption)
{
    if (caption == text)
        return;
    text = caption;
    fitToText();
    // At once, as a static control does: the countdown's headline changes every second.
    repaintNow();
    accessibleNameChanged();
}

std::optional<AccessibleFacts> Label::accessibleFacts() const
{
    return AccessibleFacts{ROLE_SYSTEM_STATICTEXT, text, {}};
}

void Label::setFontName(std::u16string_view name)
{
    if (name == fontName)
        return;
    fontName = name;
    look.font.name = fontName;
    fitToText();
    invalidate();
}

void Label::setFontColour(Colour colour)
{
    if (colour == look.colour)
        return;
    look.colour = colour;
    invalidate();
}

// Left and top stay; a wrapping label keeps its width and takes the height of its lines.
void Label::fitToText()
{
    if (!look.autoSize)
        return;
    HDC dc = GetDC(parentWindow());
    HGDIOBJ previous = SelectObject(dc, fontFor(look.font));
    const SIZE size = TextCondensing(look.font).extent(dc, text, bounds(), look.wordWrap);
    SelectObject(dc, previous);
    ReleaseDC(parentWindow(), dc);
    RECT fitted = bounds();
    if (!look.wordWrap)
        fitted.right = fitted.left + size.cx;
    fitted.bottom = fitted.top + size.cy;
    setBounds(fitted);
}

void Label::paint(HDC dc)
{
    const RECT box = bounds();
    if (!look.transparent)
        FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, toColorRef(look.colour));
    SelectObject(dc, fontFor(look.font));
    TextCondensing(look.font).draw(dc, text, box, look.wordWrap);
}
