#pragma once

#include "rules/forms/FontCondensing.h"
#include "windows/toolkit/Fonts.h"

#include <windows.h>

#include <string_view>

// Texts in a font that the form data's width references find too wide (forms::FontCondensing) are laid out
// and drawn condensed by its factor; a font that keeps its widths is laid out and drawn by the system as it is.
//
// Condensed text is laid out, wrapped and measured as the font draws it, in a box wider by 1 / factor,
// and drawn line by line at the positions measured there under a horizontal scaling: measuring text
// under a scaling is not to be trusted (Wine gets it wrong), and so wrapping, sizes and drawing agree.
class TextCondensing {
public:
    // Measures the fonts of a form's width references, before any of its labels lays itself out.
    static void addReferences(const forms::FormTable &table);

    explicit TextCondensing(const FontSettings &font);

    // The font's factor, 1 where it keeps its widths.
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
