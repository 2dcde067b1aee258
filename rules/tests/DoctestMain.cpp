// The one main() of every doctest test program, native and Windows alike.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include "rules/tests/Doctest.h"

namespace testing {

namespace {
// The first byte tells the length and each later one carries six bits: U+3042 becomes E3 81 82.
// The code must not be a surrogate, which utf8 sees to.
void appendUtf8(std::string &bytes, char32_t code)
{
    if (code < 0x80) {
        bytes += char(code);
    } else if (code < 0x800) {
        bytes += char(0xC0 | (code >> 6));
        bytes += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += char(0xE0 | (code >> 12));
        bytes += char(0x80 | ((code >> 6) & 0x3F));
        bytes += char(0x80 | (code & 0x3F));
    } else {
        bytes += char(0xF0 | (code >> 18));
        bytes += char(0x80 | ((code >> 12) & 0x3F));
        bytes += char(0x80 | ((code >> 6) & 0x3F));
        bytes += char(0x80 | (code & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }
} // namespace

std::string utf8(std::u16string_view text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The length is tested before the next unit is read, so a high surrogate ending the text
        // counts as unpaired.
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The increment uses up the low
            // half, which would otherwise come round again as unpaired.
            appendUtf8(bytes, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00));
        } else {
            // Only this one unit is replaced; the next is judged on its own turn.
            appendUtf8(bytes, isHighSurrogate(unit) || isLowSurrogate(unit) ? char32_t(0xFFFD) : char32_t(unit));
        }
    }
    return bytes;
}

} // namespace testing
