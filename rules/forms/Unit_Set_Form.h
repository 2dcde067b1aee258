#pragma once

#include "rules/forms/FormTable.h"

namespace forms {
// The settings dialog's form data.
const FormTable &setForm();

// The open sound list: its rows' height at 96 dpi and how many it shows before it scrolls.
inline constexpr int SoundItemHeight = 12;
inline constexpr int SoundRowsShown = 8;
} // namespace forms
