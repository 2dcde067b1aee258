#include "rules/IntegerText.h"

namespace {
int digitValue(char16_t c, int base)
{
    int value = 99;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

// Digits up to the end of the text; none, a stray character or a value above the limit gives nothing.
std::optional<uint64_t> parseDigits(std::u16string_view digits, int base, uint64_t limit)
{
    if (digits.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (const char16_t c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

std::optional<int32_t> parseHexadecimal(std::u16string_view digits)
{
    const auto pattern = parseDigits(digits, 16, UINT32_MAX);
    if (!pattern)
        return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(*pattern));
}

std::optional<int32_t> parseDecimal(std::u16string_view text)
{
    const bool negative = text.starts_with(u'-');
    if (negative || text.starts_with(u'+'))
        text.remove_prefix(1);
    const uint64_t limit = negative ? uint64_t{INT32_MAX} + 1 : uint64_t{INT32_MAX};
    const auto magnitude = parseDigits(text, 10, limit);
    if (!magnitude)
        return std::nullopt;
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude));
}
} // namespace

std::optional<int32_t> parseInteger(std::u16string_view text)
{
    while (text.starts_with(u' '))
        text.remove_prefix(1);
    for (const std::u16string_view prefix : {u"0x", u"0X", u"$", u"x", u"X"}) {
        if (text.starts_with(prefix))
            return parseHexadecimal(text.substr(prefix.size()));
    }
    return parseDecimal(text);
}

std::u16string formatInteger(int32_t value)
{
    // The magnitude of the lowest value does not fit the type itself.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    std::u16string digits;
    do {
        digits.insert(digits.begin(), char16_t(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits.insert(digits.begin(), u'-');
    return digits;
}
