#pragma once

#include <string_view>

// A simple notice: the message box without an icon.
void showNotice(std::u16string_view text);
