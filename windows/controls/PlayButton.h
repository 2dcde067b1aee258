#pragma once

#include <windows.h>

#include <string_view>

// The preview button's face: its caption "4" in the glyph font draws the play triangle. Where that font is
// not installed, the system would show a plain "4" in some other font; the button then shows a drawn solid
// triangle pointing right instead, keeping its caption.
void showPlaySymbol(HWND button, std::u16string_view glyphFont);

// Whether a font of that face name is installed.
bool isFontInstalled(std::u16string_view face);
