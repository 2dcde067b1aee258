#include "windows/toolkit/Image.h"

#include <algorithm>

Image::Image(std::u16string_view name, ControlHost &host, RECT bounds, Picture picture)
    : GraphicControl(name, host, bounds), shown(std::move(picture))
{
}

void Image::setPicture(Picture picture)
{
    shown = std::move(picture);
    invalidate();
}

void Image::paint(HDC dc)
{
    if (!shown.handle())
        return;
    const RECT box = bounds();
    const SIZE size = shown.size();
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, shown.handle());
    // A monochrome picture takes the text and background colours: black and white, as its palette says.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, box.left, box.top, std::min<int>(size.cx, width()), std::min<int>(size.cy, height()), source, 0, 0,
           SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
}
