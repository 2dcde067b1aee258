#pragma once

#include "windows/toolkit/Colour.h"
#include "windows/toolkit/Fonts.h"
#include "windows/toolkit/GraphicControl.h"

#include <string>

// Static text painted onto its parent, left-aligned from its top edge. With AutoSize it takes the size of
// its text, a word-wrapping one keeping its width; without, text outside its box is not drawn. A
// transparent label lets its parent show through.
class Label : public GraphicControl {
public:
    struct Style {
        FontSettings font;
        Colour colour;
        bool transparent;
        bool autoSize;
        bool wordWrap;
    };

    Label(std::u16string_view name, ControlHost &host, RECT bounds, std::u16string_view text, const Style &style);

    const std::u16string &caption() const { return text; }
    void setCaption(std::u16string_view caption);
    const FontSettings &font() const { return look.font; }
    void setFontName(std::u16string_view name);
    Colour fontColour() const { return look.colour; }
    void setFontColour(Colour colour);

    void paint(HDC dc) override;
    std::optional<AccessibleFacts> accessibleFacts() const override;

private:
    void fitToText();

    std::u16string text;
    std::u16string fontName;
    Style look;
};
