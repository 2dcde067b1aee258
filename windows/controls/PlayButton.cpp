#include "windows/controls/PlayButton.h"

#include "windows/platform/WideText.h"

namespace {
// As tall as the glyph font's triangle; each column two pixels shorter than the one before, to a point.
constexpr int TriangleWidth = 5;
constexpr int TriangleHeight = 2 * TriangleWidth - 1;

int CALLBACK noteFound(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

// One pixel, masked out.
HICON makeTransparentIcon()
{
    const WORD maskBits[] = {0xFFFF};
    HBITMAP mask = CreateBitmap(1, 1, 1, 1, maskBits);
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, 1, 1);
    ReleaseDC(nullptr, screen);
    ICONINFO info = {TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

// Centred on the face, moved down and right by a pixel while the button is pressed, as its caption would.
void paintTriangle(const NMCUSTOMDRAW &draw)
{
    const bool pressed = draw.uItemState & CDIS_SELECTED;
    const int left = (draw.rc.left + draw.rc.right - TriangleWidth) / 2 + (pressed ? 1 : 0);
    const int top = (draw.rc.top + draw.rc.bottom - TriangleHeight) / 2 + (pressed ? 1 : 0);
    HBRUSH brush = GetSysColorBrush(draw.uItemState & CDIS_DISABLED ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    for (int x = 0; x < TriangleWidth; ++x) {
        const RECT column = {left + x, top + x, left + x + 1, top + TriangleHeight - x};
        FillRect(draw.hdc, &column, brush);
    }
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

PlaySymbol::PlaySymbol(HWND button, std::u16string_view glyphFont) : button(button), drawn(!isFontInstalled(glyphFont))
{
    if (!drawn)
        return;
    // An image button draws its face and focus but no caption; its image shows nothing.
    static HICON nothing = makeTransparentIcon();
    SetWindowLongPtrW(button, GWL_STYLE, GetWindowLongPtrW(button, GWL_STYLE) | BS_ICON);
    SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(nothing));
}

std::optional<LRESULT> PlaySymbol::notified(const NMHDR &header) const
{
    if (!drawn || header.hwndFrom != button || header.code != NM_CUSTOMDRAW)
        return std::nullopt;
    const auto &draw = reinterpret_cast<const NMCUSTOMDRAW &>(header);
    if (draw.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYPOSTPAINT;
    if (draw.dwDrawStage == CDDS_POSTPAINT)
        paintTriangle(draw);
    return CDRF_DODEFAULT;
}
