#include "windows/toolkit/Fonts.h"

#include "windows/platform/WideText.h"
#include "windows/toolkit/FormMetrics.h"

#include <memory>
#include <vector>

namespace {
struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

struct CachedFont {
    FontSettings settings;
    OwnedFont font;
};

HFONT makeFont(const FontSettings &settings)
{
    LOGFONTW logFont{};
    logFont.lfHeight = scaledLength(settings.height);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfUnderline = settings.underline;
    logFont.lfCharSet = settings.charset == forms::Charset::Symbol ? SYMBOL_CHARSET : SHIFTJIS_CHARSET;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH;
    const std::wstring name = toWide(settings.name.substr(0, LF_FACESIZE - 1));
    name.copy(logFont.lfFaceName, name.size());
    return CreateFontIndirectW(&logFont);
}
} // namespace

HFONT fontFor(const FontSettings &settings)
{
    static std::vector<CachedFont> cache;
    for (const CachedFont &cached : cache) {
        if (cached.settings == settings)
            return cached.font.get();
    }
    cache.push_back({settings, OwnedFont(makeFont(settings))});
    return cache.back().font.get();
}
