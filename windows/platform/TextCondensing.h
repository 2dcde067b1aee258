#pragma once

#include "windows/platform/Fonts.h"

#include <windows.h>

#include <string_view>

// The layout was made for the fonts the form data names. Where the font obtained instead draws a text of
// the form data wider than the width designed for it, every text in that font is laid out and drawn
// condensed horizontally by the ratio of the two, so that it keeps its designed width. A font that draws
// it as wide or narrower is laid out and drawn by the system as it is.
//
// Condensed text is laid out, wrapped and measured as the font draws it, in a box wider by 1 / factor,
// and drawn line by line at the positions measured there under a horizontal scaling: measuring text
// under a scaling is not to be trusted (Wine gets it wrong), and so wrapping, sizes and drawing agree.
class TextCondensing {
public:
    // `text` in `font` measures `width` pixels, at the screen's density, at the reference metrics. The font
    // is measured once per text; underlining plays no part.
    static void addReference(const FontSettings &font, std::u16string_view text, int width);

    explicit TextCondensing(const FontSettings &font);

    // Designed width over measured width, the smallest of the font's references; 1 without any, never more.
    double factor() const { return ratio; }
    bool condenses() const { return ratio < 1.0; }

    // The size of `text` drawn from the top left corner of `box`, the font selected into `dc`: left-aligned
    // lines broken at line breaks and, when wrapping, within the box's width.
    SIZE extent(HDC dc, std::u16string_view text, const RECT &box, bool wrap) const;
    // Draws `text` so, in the colour and background mode set on `dc`; the caller clips.
    void draw(HDC dc, std::u16string_view text, const RECT &box, bool wrap) const;

private:
    // The box text is laid out in before it is condensed into `box`: as tall, wider by 1 / factor.
    RECT layoutBox(const RECT &box) const;
    int condensedWidth(int laidOutWidth) const;

    double ratio;
};
