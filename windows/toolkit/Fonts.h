#pragma once

#include "rules/forms/FormTable.h"

#include <windows.h>

#include <string_view>

// A font of the form data.
using FontSettings = forms::Font;
namespace fonts = forms::fonts;

// The font for `settings` at the screen's density, made once and kept until the program ends; where the face is
// missing, the system substitutes one of the same character set at the same height.
HFONT fontFor(const FontSettings &settings);
