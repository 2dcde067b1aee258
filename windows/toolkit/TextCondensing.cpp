#include "windows/toolkit/TextCondensing.h"

#include "windows/platform/WideText.h"
#include "windows/toolkit/FormMetrics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
// Rounding slack, so that a width condensed and laid out again comes back whole.
constexpr double Slack = 1e-9;

// Measured as a label lays out one line, at the screen's density.
int measuredWidth(const FontSettings &font, std::u16string_view text)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, fontFor(font));
    const std::wstring wide = toWide(text);
    RECT measured = {0, 0, 0, 0};
    DrawTextW(screen, wide.c_str(), int(wide.size()), &measured,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return measured.right - measured.left;
}

// What is known of the fonts of every form built so far, against their designed widths at the screen's density.
forms::FontCondensing &condensings()
{
    static forms::FontCondensing known(measuredWidth, scaledLength);
    return known;
}

UINT systemFormat(bool wrap) { return DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : 0); }

struct Line {
    std::size_t start;
    std::size_t length;

    std::wstring_view of(std::wstring_view text) const { return text.substr(start, length); }
};

int lineHeight(HDC dc)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

// Where each character ends, from the start of `text`.
std::vector<INT> endsOf(HDC dc, std::wstring_view text)
{
    std::vector<INT> ends(text.size());
    SIZE size{};
    if (!text.empty())
        GetTextExtentExPointW(dc, text.data(), int(text.size()), 0, nullptr, ends.data(), &size);
    return ends;
}

int widthOf(HDC dc, std::wstring_view text)
{
    const std::vector<INT> ends = endsOf(dc, text);
    return ends.empty() ? 0 : ends.back();
}

std::vector<INT> advancesOf(HDC dc, std::wstring_view text)
{
    std::vector<INT> advances = endsOf(dc, text);
    for (std::size_t index = advances.size(); index-- > 1;)
        advances[index] -= advances[index - 1];
    return advances;
}

// Japanese and the other East Asian scripts break between any two characters, as the system breaks them.
bool isEastAsian(wchar_t character)
{
    return character >= 0x2E80 && !IS_HIGH_SURROGATE(character) && !IS_LOW_SURROGATE(character);
}

bool mayBreakBefore(std::wstring_view text, std::size_t at)
{
    return text[at] == L' ' || isEastAsian(text[at]) || isEastAsian(text[at - 1]);
}

// How much of `text` goes on a line `width` wide: all that fits up to the last place where the line may
// break (before a space, or next to an East Asian character), or where there is none, every character
// that fits, at least one, never half of a surrogate pair.
std::size_t fittingLength(HDC dc, std::wstring_view text, int width)
{
    const std::vector<INT> ends = endsOf(dc, text);
    const std::size_t fitting = std::upper_bound(ends.begin(), ends.end(), width) - ends.begin();
    if (fitting == text.size())
        return fitting;
    for (std::size_t at = fitting; at > 0; --at) {
        if (mayBreakBefore(text, at))
            return at;
    }
    std::size_t length = std::max<std::size_t>(fitting, 1);
    if (length < text.size() && IS_LOW_SURROGATE(text[length]))
        ++length;
    return length;
}

// Lines as the system breaks them: at line breaks, and when wrapping where the next word, or character
// in a word too long for a line, would go past `width`; spaces at a wrap are dropped.
std::vector<Line> linesOf(HDC dc, std::wstring_view text, int width, bool wrap)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t breakAt = std::min(text.find(L'\n', start), text.size());
        const std::size_t end = breakAt > start && text[breakAt - 1] == L'\r' ? breakAt - 1 : breakAt;
        std::size_t at = start;
        do {
            const std::size_t length = wrap ? fittingLength(dc, text.substr(at, end - at), width) : end - at;
            lines.push_back({at, length});
            at += length;
            while (wrap && at < end && text[at] == L' ')
                ++at;
        } while (at < end);
        if (breakAt == text.size())
            return lines;
        start = breakAt + 1;
    }
}

// While it lives, whatever is drawn on `dc` is condensed horizontally by `factor` towards column `left`.
class CondensedDrawing {
public:
    CondensedDrawing(HDC dc, double factor, int left) : dc(dc), previousMode(SetGraphicsMode(dc, GM_ADVANCED))
    {
        GetWorldTransform(dc, &previousTransform);
        // x' = factor * x + left * (1 - factor): column `left` stays where it is.
        const XFORM condensed = {float(factor), 0.0f, 0.0f, 1.0f, float(left * (1.0 - factor)), 0.0f};
        ModifyWorldTransform(dc, &condensed, MWT_LEFTMULTIPLY);
    }
    ~CondensedDrawing()
    {
        SetWorldTransform(dc, &previousTransform);
        if (previousMode != 0)
            SetGraphicsMode(dc, previousMode);
    }
    CondensedDrawing(const CondensedDrawing &) = delete;
    CondensedDrawing &operator=(const CondensedDrawing &) = delete;

private:
    HDC dc;
    int previousMode;
    XFORM previousTransform{};
};
} // namespace

void TextCondensing::addReferences(const forms::FormTable &table) { condensings().addReferences(table); }

TextCondensing::TextCondensing(const FontSettings &font) : ratio(condensings().factor(font)) {}

RECT TextCondensing::layoutBox(const RECT &box) const
{
    RECT laidOut = box;
    laidOut.right = box.left + int(std::floor((box.right - box.left) / ratio + Slack));
    return laidOut;
}

int TextCondensing::condensedWidth(int laidOutWidth) const { return int(std::ceil(laidOutWidth * ratio - Slack)); }

SIZE TextCondensing::extent(HDC dc, std::u16string_view text, const RECT &box, bool wrap) const
{
    const std::wstring wide = toWide(text);
    if (!condenses()) {
        RECT measured = box;
        if (!wrap)
            measured.right = measured.left;
        DrawTextW(dc, wide.c_str(), int(wide.size()), &measured, systemFormat(wrap) | DT_CALCRECT);
        return {measured.right - measured.left, measured.bottom - measured.top};
    }
    const RECT laidOut = layoutBox(box);
    const std::vector<Line> lines = linesOf(dc, wide, laidOut.right - laidOut.left, wrap);
    int widest = 0;
    for (const Line &line : lines)
        widest = std::max(widest, widthOf(dc, line.of(wide)));
    return {condensedWidth(widest), int(lines.size()) * lineHeight(dc)};
}

void TextCondensing::draw(HDC dc, std::u16string_view text, const RECT &box, bool wrap) const
{
    const std::wstring wide = toWide(text);
    if (!condenses()) {
        RECT drawn = box;
        DrawTextW(dc, wide.c_str(), int(wide.size()), &drawn, systemFormat(wrap));
        return;
    }
    const RECT laidOut = layoutBox(box);
    const std::vector<Line> lines = linesOf(dc, wide, laidOut.right - laidOut.left, wrap);
    std::vector<std::vector<INT>> advances;
    for (const Line &line : lines)
        advances.push_back(advancesOf(dc, line.of(wide)));
    const int height = lineHeight(dc);
    const CondensedDrawing condensed(dc, ratio, box.left);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::wstring_view line = lines[index].of(wide);
        ExtTextOutW(dc, box.left, box.top + int(index) * height, 0, nullptr, line.data(), UINT(line.size()),
                    advances[index].data());
    }
}
