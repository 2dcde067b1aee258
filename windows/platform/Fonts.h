#pragma once

#include <windows.h>

#include <string_view>

// A font of the form data: face name, character height in pixels at 96 dpi (negative: the em height,
// internal leading excluded), character set and underline. Colour belongs to the object that draws.
struct FontSettings {
    std::u16string_view name;
    int height;
    BYTE charset;
    bool underline = false;

    bool operator==(const FontSettings &) const = default;
};

namespace fonts {
// Written with full-width Ｍ, Ｓ, Ｐ, an ASCII space and katakana, as the system knows it.
inline constexpr FontSettings FormFont = {u"ＭＳ Ｐゴシック", -12, SHIFTJIS_CHARSET};
inline constexpr FontSettings TextFont = {u"MS UI Gothic", -12, SHIFTJIS_CHARSET};
inline constexpr FontSettings LinkFont = {u"MS UI Gothic", -12, SHIFTJIS_CHARSET, true};
inline constexpr FontSettings GlyphFont = {u"Webdings", -12, SYMBOL_CHARSET};
} // namespace fonts

// The font for `settings` at the screen's density, made once and kept until the program ends; where the face is
// missing, the system substitutes one of the same character set at the same height.
HFONT fontFor(const FontSettings &settings);
