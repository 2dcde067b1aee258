#include "windows/platform/WideText.h"

std::wstring toWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

std::u16string fromWide(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

std::u16string windowText(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), int(text.size())));
    return fromWide(text);
}

void setWindowText(HWND window, std::u16string_view text) { SetWindowTextW(window, toWide(text).c_str()); }
