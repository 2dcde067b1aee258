/*
 * Draws a text onto the device context it is given and, with autoSize, fits its box to that text.
 * The setters ignore an unchanged value; a new caption or font is measured again before the
 * repaint, a new colour just repaints. Measuring and painting share drawFormat() and the font, so
 * that the measured box suits the drawn text.
 */
#include "windows/platform/Label.h"

#include "windows/platform/WideText.h"

Label::Label(std::u16string_view name, ControlHost &host, RECT bounds, std::u16string_view text, const Style &style)
    : GraphicControl(name, host, bounds), text(text), fontName(style.font.name), look(style)
{
    // The name in look.font is a view, so it is pointed at the label's own fontName, again after
    // each change.
    look.font.name = fontName;
    fitToText();
}

void Label::setCaption(std::u16string_view caption)
{
    if (caption == text)
        return;
    text = caption;
    fitToText();
    invalidate();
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

UINT Label::drawFormat() const
{
    return DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS | (look.wordWrap ? DT_WORDBREAK : 0);
}

// Left and top stay; a wrapping label keeps its width and takes the height of its lines.
void Label::fitToText()
{
    if (!look.autoSize)
        return;
    HDC dc = GetDC(parentWindow());
    HGDIOBJ previous = SelectObject(dc, fontFor(look.font));
    RECT measured = bounds();
    // Without wrapping, DT_CALCRECT extends the right edge from zero width to the longest line;
    // with it, the present width is where lines break.
    if (!look.wordWrap)
        measured.right = measured.left;
    const std::wstring wide = toWide(text);
    DrawTextW(dc, wide.c_str(), int(wide.size()), &measured, drawFormat() | DT_CALCRECT);
    SelectObject(dc, previous);
    ReleaseDC(parentWindow(), dc);
    RECT fitted = bounds();
    // DT_CALCRECT widens the box for a word longer than the line, so a wrapping label takes its
    // old right edge.
    fitted.right = look.wordWrap ? fitted.right : measured.right;
    fitted.bottom = measured.bottom;
    setBounds(fitted);
}

void Label::paint(HDC dc)
{
    RECT box = bounds();
    if (!look.transparent)
        FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, toColorRef(look.colour));
    SelectObject(dc, fontFor(look.font));
    const std::wstring wide = toWide(text);
    DrawTextW(dc, wide.c_str(), int(wide.size()), &box, drawFormat());
}
