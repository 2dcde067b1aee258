#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A second, deliberately plain reading of the seconds rule, written from the rule alone, to check
// parseInteger against: leading spaces (code 32) are skipped; then either an optional sign and decimal
// digits to the end, within the 32-bit range; or "$", "x", "X", "0x" or "0X" and hexadecimal digits to
// the end, at most eight of them after the leading zeros, taken as a 32-bit pattern. Anything else fails.
// It compares digit strings instead of accumulating, so it shares no arithmetic with the program.
namespace reference {

inline bool isDecimalDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

inline bool isHexDigit(char16_t c) { return isDecimalDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

inline bool allOf(std::u16string_view text, bool (*accepts)(char16_t))
{
    for (char16_t c : text)
        if (!accepts(c))
            return false;
    return !text.empty();
}

inline std::u16string_view withoutLeadingZeros(std::u16string_view digits)
{
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove_prefix(1);
    return digits;
}

// Digit strings of equal length compare like their numbers.
inline bool notAbove(std::u16string_view digits, std::u16string_view limit)
{
    return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

inline std::optional<int32_t> decimal(std::u16string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (!allOf(text, isDecimalDigit))
        return std::nullopt;
    const std::u16string_view digits = withoutLeadingZeros(text);
    if (!notAbove(digits, negative ? u"2147483648" : u"2147483647"))
        return std::nullopt;
    const long long magnitude = std::stoll(std::string(digits.begin(), digits.end()));
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

inline std::optional<int32_t> hexadecimal(std::u16string_view digits)
{
    if (!allOf(digits, isHexDigit))
        return std::nullopt;
    digits = withoutLeadingZeros(digits);
    if (digits.size() > 8)
        return std::nullopt;
    const unsigned long pattern = std::stoul(std::string(digits.begin(), digits.end()), nullptr, 16);
    return static_cast<int32_t>(static_cast<uint32_t>(pattern));
}

inline std::optional<int32_t> parse(std::u16string_view text)
{
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    // The text is a number if either form reads it; no text fits both.
    if (const auto value = decimal(text))
        return value;
    for (std::u16string_view prefix : {u"$", u"x", u"X", u"0x", u"0X"}) {
        if (text.substr(0, prefix.size()) != prefix)
            continue;
        if (const auto value = hexadecimal(text.substr(prefix.size())))
            return value;
    }
    return std::nullopt;
}

} // namespace reference
