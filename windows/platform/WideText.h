#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Texts go to and come from Windows through the wide-character functions only: the 8-bit ones convert
// through the system's code page, which garbles Japanese on a Windows whose code page is not 932.
// wchar_t is a UTF-16 code unit on Windows, so the conversion is a plain copy.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring toWide(std::u16string_view text);
std::u16string fromWide(std::wstring_view text);

// A window's text (caption, title, button text).
std::u16string windowText(HWND window);
void setWindowText(HWND window, std::u16string_view text);
