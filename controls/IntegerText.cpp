#include "controls/IntegerText.h"

namespace {
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = 99;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    return value < base ? value : -1;
}

// Digits up to the end of the text; none, a stray character or a value above the limit gives nothing.
std::optional<uint64_t> parseDigits(QStringView digits, int base, uint64_t limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (const QChar c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

std::optional<int32_t> parseHexadecimal(QStringView digits)
{
    const auto pattern = parseDigits(digits, 16, UINT32_MAX);
    if (!pattern)
        return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(*pattern));
}

std::optional<int32_t> parseDecimal(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    const uint64_t limit = negative ? uint64_t{INT32_MAX} + 1 : uint64_t{INT32_MAX};
    const auto magnitude = parseDigits(text, 10, limit);
    if (!magnitude)
        return std::nullopt;
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude));
}
} // namespace

std::optional<int32_t> parseInteger(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.mid(1);
    for (const QStringView prefix : {u"0x", u"0X", u"$", u"x", u"X"}) {
        if (text.startsWith(prefix))
            return parseHexadecimal(text.mid(prefix.size()));
    }
    return parseDecimal(text);
}
