// Copyright (c) the Orvandel authors. MIT licence.
//
// window-texts TITLE: prints, one a line in UTF-8, the texts of the child windows of every visible top-level
// window titled TITLE, as another program on the same desktop reads them. Exits with 1 if no such window
// is there.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void printLine(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string line(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), line.data(), size, nullptr, nullptr);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

BOOL CALLBACK printText(HWND window, LPARAM)
{
    // Through WM_GETTEXT with a time limit, so that a hung program cannot hang this one.
    wchar_t text[1024] = {};
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), LPARAM(text), SMTO_ABORTIFHUNG, 5000, &length))
        printLine(std::wstring(text, length));
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: window-texts TITLE\n", stderr);
        return 2;
    }
    int found = 0;
    for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, argv[1]); window;
         window = FindWindowExW(nullptr, window, nullptr, argv[1])) {
        if (!IsWindowVisible(window))
            continue;
        ++found;
        EnumChildWindows(window, printText, 0);
    }
    return found ? 0 : 1;
}
