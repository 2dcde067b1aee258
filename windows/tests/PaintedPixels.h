#pragma once

#include <functional>
#include <vector>
#include <windows.h>

// The pixels (0xRRGGBB) of a `width` x `height` picture that `paint` draws into, top row first: what a
// painting function draws, read back without a window.
inline std::vector<DWORD> paintedPixels(int width, int height, const std::function<void(HDC)> &paint)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    paint(dc);
    GdiFlush();
    std::vector<DWORD> pixels(static_cast<const DWORD *>(bits), static_cast<const DWORD *>(bits) + width * height);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    for (DWORD &pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}
