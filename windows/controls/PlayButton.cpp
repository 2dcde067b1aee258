#include "windows/controls/PlayButton.h"

#include "windows/platform/WideText.h"

namespace {
// The triangle: as tall as the glyph font's, each column two pixels shorter than the one before, to a point.
constexpr int TriangleWidth = 5;
constexpr int TriangleHeight = 2 * TriangleWidth - 1;

int CALLBACK noteFound(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

// An icon whose mask leaves everything but the triangle transparent, so that the button's face shows
// around it in every state; the button draws it greyed when disabled.
HICON makeTriangleIcon()
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP mask = CreateBitmap(TriangleWidth, TriangleHeight, 1, 1, nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, TriangleWidth, TriangleHeight);
    ReleaseDC(nullptr, screen);

    HGDIOBJ previous = SelectObject(dc, colour);
    const RECT all = {0, 0, TriangleWidth, TriangleHeight};
    HBRUSH text = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
    FillRect(dc, &all, text);
    DeleteObject(text);
    SelectObject(dc, mask);
    PatBlt(dc, 0, 0, TriangleWidth, TriangleHeight, WHITENESS);
    for (int x = 0; x < TriangleWidth; ++x)
        PatBlt(dc, x, x, 1, TriangleHeight - 2 * x, BLACKNESS);
    SelectObject(dc, previous);
    DeleteDC(dc);

    ICONINFO info = {TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}
} // namespace

bool isFontInstalled(std::u16string_view face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    const std::wstring name = toWide(face.substr(0, LF_FACESIZE - 1));
    name.copy(wanted.lfFaceName, name.size());
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

void showPlaySymbol(HWND button, std::u16string_view glyphFont)
{
    if (isFontInstalled(glyphFont))
        return;
    // One icon for the program's life, as the button keeps only a reference to it.
    static HICON triangle = makeTriangleIcon();
    SetWindowLongPtrW(button, GWL_STYLE, GetWindowLongPtrW(button, GWL_STYLE) | BS_ICON);
    SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(triangle));
}
