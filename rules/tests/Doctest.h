#pragma once

// The test framework of the shared rules' tests and of the Windows program's tests, with the ways of showing
// the values they compare that doctest does not know itself: UTF-16 texts (as UTF-8), optional values and
// vectors.

#include <doctest/doctest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing {
// UTF-16 to UTF-8; an unpaired surrogate shows as U+FFFD.
std::string utf8(std::u16string_view text);
} // namespace testing

namespace doctest {

template <> struct StringMaker<std::u16string_view> {
    static String convert(std::u16string_view text) { return ("u\"" + testing::utf8(text) + "\"").c_str(); }
};
template <> struct StringMaker<std::u16string> {
    static String convert(const std::u16string &text) { return StringMaker<std::u16string_view>::convert(text); }
};
template <typename T> struct StringMaker<std::optional<T>> {
    static String convert(const std::optional<T> &value) { return value ? toString(*value) : String("(none)"); }
};
template <typename T> struct StringMaker<std::vector<T>> {
    static String convert(const std::vector<T> &values)
    {
        String text = "{";
        for (size_t i = 0; i < values.size(); ++i)
            text += (i ? ", " : "") + toString(values[i]);
        return text + "}";
    }
};

} // namespace doctest
