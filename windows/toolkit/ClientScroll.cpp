#include "windows/toolkit/ClientScroll.h"

#include <algorithm>

namespace {
// One click on a bar's arrow moves the objects by this many pixels.
constexpr int LineStep = 8;

bool hasStyle(HWND window, DWORD style) { return (GetWindowLongPtrW(window, GWL_STYLE) & style) != 0; }

// The client area with no bars showing.
SIZE fullClientSize(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    SIZE size = {client.right, client.bottom};
    if (hasStyle(window, WS_VSCROLL))
        size.cx += GetSystemMetrics(SM_CXVSCROLL);
    if (hasStyle(window, WS_HSCROLL))
        size.cy += GetSystemMetrics(SM_CYHSCROLL);
    return size;
}
} // namespace

ClientScroll::ClientScroll(HWND window, SIZE extent) : window(window), extent(extent) { update(); }

ClientScroll::Bars ClientScroll::barsFor(SIZE size, SIZE extent, SIZE barThickness)
{
    Bars bars = {size.cx < extent.cx, size.cy < extent.cy};
    // A bar takes room from the other direction, which may then need its bar too.
    bars.vertical = bars.vertical || (bars.horizontal && size.cy - barThickness.cy < extent.cy);
    bars.horizontal = bars.horizontal || (bars.vertical && size.cx - barThickness.cx < extent.cx);
    return bars;
}

std::optional<LRESULT> ClientScroll::handle(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_SIZE:
        update();
        return std::nullopt;
    case WM_HSCROLL:
        scrollBy(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        scrollBy(SB_VERT, LOWORD(wParam));
        return 0;
    default:
        return std::nullopt;
    }
}

// Showing or hiding a bar resizes the client area and comes back here; the bars are decided once, from the
// client area without them.
void ClientScroll::update()
{
    if (updating)
        return;
    updating = true;
    const Bars bars =
        barsFor(fullClientSize(window), extent, {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)});
    ShowScrollBar(window, SB_HORZ, bars.horizontal);
    ShowScrollBar(window, SB_VERT, bars.vertical);
    RECT client;
    GetClientRect(window, &client);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (bars.horizontal) {
        info.nMax = extent.cx - 1;
        info.nPage = UINT(client.right);
        SetScrollInfo(window, SB_HORZ, &info, TRUE);
    }
    if (bars.vertical) {
        info.nMax = extent.cy - 1;
        info.nPage = UINT(client.bottom);
        SetScrollInfo(window, SB_VERT, &info, TRUE);
    }
    // A larger client area shows more of the objects: they move back into it.
    scrollTo({bars.horizontal ? std::clamp<LONG>(offset.x, 0, std::max<LONG>(0, extent.cx - client.right)) : 0,
              bars.vertical ? std::clamp<LONG>(offset.y, 0, std::max<LONG>(0, extent.cy - client.bottom)) : 0});
    updating = false;
}

void ClientScroll::scrollBy(int bar, int code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &info);
    int position = info.nPos;
    switch (code) {
    case SB_LINEUP:
        position -= LineStep;
        break;
    case SB_LINEDOWN:
        position += LineStep;
        break;
    case SB_PAGEUP:
        position -= int(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += int(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    position = std::clamp(position, info.nMin, std::max(info.nMin, info.nMax - int(info.nPage) + 1));
    scrollTo(bar == SB_HORZ ? POINT{position, offset.y} : POINT{offset.x, position});
}

void ClientScroll::scrollTo(POINT position)
{
    const int dx = offset.x - position.x;
    const int dy = offset.y - position.y;
    offset = position;
    // A position set on a hidden bar could bring it back with its old range.
    if (hasStyle(window, WS_HSCROLL))
        SetScrollPos(window, SB_HORZ, offset.x, TRUE);
    if (hasStyle(window, WS_VSCROLL))
        SetScrollPos(window, SB_VERT, offset.y, TRUE);
    if (dx == 0 && dy == 0)
        return;
    ScrollWindowEx(window, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    if (onScrolled)
        onScrolled(dx, dy);
}
