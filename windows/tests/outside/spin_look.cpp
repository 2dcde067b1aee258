// Copyright (c) the Orvandel authors. MIT licence.
//
// spin-look: what the tests from outside compare the seconds field's arrow buttons with, as another program
// on the same desktop.
//   spin-look places TITLE       the screen rectangles of the windows inside the edit field of the visible
//                                window titled TITLE (its arrow buttons), "left top width height", top first
//   spin-look enable TITLE 0|1   disables or enables that field
//   spin-look draw up|down normal|hot|pressed|disabled WIDTH HEIGHT
//                                the theme's spin part in that state, drawn over the colour of a field's
//                                background: one line a row, each pixel "rrggbb", separated by spaces
// Exits with 1 if there is no such window or field, with 4 if no theme is active.
#include "windows/tests/PaintedPixels.h"

#include <windows.h>

#include <uxtheme.h>
#include <vsstyle.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string_view>
#include <vector>

namespace {

HWND findField(const wchar_t *title)
{
    for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, title); window;
         window = FindWindowExW(nullptr, window, nullptr, title)) {
        if (!IsWindowVisible(window))
            continue;
        if (HWND field = FindWindowExW(window, nullptr, L"Edit", nullptr))
            return field;
    }
    return nullptr;
}

int printPlaces(HWND field)
{
    std::vector<RECT> places;
    for (HWND child = GetWindow(field, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place;
        GetWindowRect(child, &place);
        places.push_back(place);
    }
    std::sort(places.begin(), places.end(), [](const RECT &a, const RECT &b) { return a.top < b.top; });
    for (const RECT &place : places)
        std::printf("%ld %ld %ld %ld\n", place.left, place.top, place.right - place.left, place.bottom - place.top);
    return 0;
}

int stateOf(std::wstring_view name)
{
    if (name == L"hot")
        return UPS_HOT;
    if (name == L"pressed")
        return UPS_PRESSED;
    if (name == L"disabled")
        return UPS_DISABLED;
    return name == L"normal" ? UPS_NORMAL : 0;
}

int printPart(int part, int state, int width, int height)
{
    HTHEME theme = OpenThemeData(GetDesktopWindow(), VSCLASS_SPIN);
    if (!theme)
        return 4;
    RECT area{0, 0, width, height};
    const std::vector<DWORD> pixels = paintedPixels(width, height, [&](HDC dc) {
        FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
        DrawThemeBackground(theme, dc, part, state, &area, nullptr);
    });
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::printf("%06lx%c", pixels[y * width + x], x + 1 < width ? ' ' : '\n');
    CloseThemeData(theme);
    return 0;
}

int usage()
{
    std::fputs("usage: spin-look places TITLE | enable TITLE 0|1 | draw up|down normal|hot|pressed|disabled WIDTH "
               "HEIGHT\n",
               stderr);
    return 2;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const std::wstring_view command = argc >= 2 ? argv[1] : L"";
    if (command == L"draw" && argc == 6) {
        const std::wstring_view direction = argv[2];
        const int state = stateOf(argv[3]);
        const int width = _wtoi(argv[4]), height = _wtoi(argv[5]);
        if ((direction != L"up" && direction != L"down") || !state || width <= 0 || height <= 0)
            return usage();
        return printPart(direction == L"up" ? SPNP_UP : SPNP_DOWN, state, width, height);
    }
    if ((command == L"places" && argc == 3) || (command == L"enable" && argc == 4)) {
        HWND field = findField(argv[2]);
        if (!field)
            return 1;
        if (command == L"places")
            return printPlaces(field);
        EnableWindow(field, std::wstring_view(argv[3]) == L"1");
        return 0;
    }
    return usage();
}
