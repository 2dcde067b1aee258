#include "windows/toolkit/FormMetrics.h"

#include <windows.h>

namespace {
constexpr int ReferenceDensity = 96;

int screenDensity()
{
    HDC screen = GetDC(nullptr);
    const int density = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return density > 0 ? density : ReferenceDensity;
}
} // namespace

int scaledLength(int length)
{
    static const int density = screenDensity();
    return MulDiv(length, density, ReferenceDensity);
}
