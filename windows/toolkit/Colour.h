#pragma once

#include "rules/forms/FormTable.h"

#include <windows.h>

#include <cstdint>

// A colour as the form data writes it: a non-negative value holds red, green and blue in its three low
// bytes; a negative one names a system colour by its index, so that it follows the user's colour scheme.
using Colour = int32_t;

namespace colours {
inline constexpr Colour SystemColourFlag = int32_t(0x80000000u);
constexpr Colour system(int index) { return SystemColourFlag | index; }

inline constexpr Colour Blue = 0x00FF0000;
inline constexpr Colour Red = 0x000000FF;
inline constexpr Colour Aqua = 0x00FFFF00;
inline constexpr Colour Black = 0x00000000;
inline constexpr Colour WindowText = system(COLOR_WINDOWTEXT);
inline constexpr Colour BtnFace = system(COLOR_BTNFACE);
inline constexpr Colour BtnHighlight = system(COLOR_BTNHIGHLIGHT);
inline constexpr Colour BtnShadow = system(COLOR_BTNSHADOW);
} // namespace colours

// The colour to paint with.
inline COLORREF toColorRef(Colour colour) { return colour < 0 ? GetSysColor(colour & 0xFF) : COLORREF(colour); }

// The colour the form data names.
constexpr Colour colourOf(forms::NamedColour name)
{
    switch (name) {
    case forms::NamedColour::WindowText:
        return colours::WindowText;
    case forms::NamedColour::BtnFace:
        return colours::BtnFace;
    case forms::NamedColour::BtnHighlight:
        return colours::BtnHighlight;
    case forms::NamedColour::BtnShadow:
        return colours::BtnShadow;
    case forms::NamedColour::Blue:
        return colours::Blue;
    case forms::NamedColour::Red:
        return colours::Red;
    }
    return colours::WindowText;
}
