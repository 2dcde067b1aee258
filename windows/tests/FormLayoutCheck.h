#pragma once

#include "rules/forms/FormTable.h"

class Form;

// Checks that the window `form` shows is exactly its form data at 96 dpi: its caption, frame and placement,
// and each object's parent, place, size, text, font, colour, and the order of the tab stops. Labels that size
// themselves keep their left and top edges and take the size of their text: as wide as designed within a
// quarter (the widths themselves are checked by the text condensing's tests), wrapping ones exactly as wide.
void checkFormAgainstTable(const Form &form, const forms::FormTable &table);
