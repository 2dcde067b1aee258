/*
 * Collects test functions in a list and sorts them into passed and failed by counting failed
 * checks. TEST creates a static Registration, which adds its function to registry() during static
 * initialisation, before runAll walks the list. The checks report through fail, which raises
 * failuresInTest(); runAll zeroes that count before each body and reads it afterwards. describe
 * turns the values of a failed CHECK_EQ into text by way of the describeOne overloads.
 */
#pragma once

// A small test harness for the Windows program's tests, which run as Win32 console programs under Wine:
// TEST(name) { ... } registers a test, CHECK(condition) and CHECK_EQ(actual, expected) record failures with
// their place and go on, and runAll() runs every test in the order written and ends with the line
// "N passed, N failed"; its result is the program's exit status.

#include <windows.h>

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Rectangles and points compare by their coordinates; found by argument lookup, so at global scope.
inline bool operator==(const RECT &a, const RECT &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const POINT &a, const POINT &b) { return a.x == b.x && a.y == b.y; }

namespace wintest {

struct TestCase {
    const char *name;
    std::function<void()> body;
};

// Built at the first call, so a Registration in any source file finds the list ready, whatever
// order the files are initialised in.
inline std::vector<TestCase> &registry()
{
    static std::vector<TestCase> tests;
    return tests;
}

inline int &failuresInTest()
{
    static int failures = 0;
    return failures;
}

struct Registration {
    Registration(const char *name, std::function<void()> body) { registry().push_back({name, std::move(body)}); }
};

inline std::string utf8(std::u16string_view text)
{
    const std::wstring wide(text.begin(), text.end());
    // The first call only measures. The length is passed explicitly, so no terminator is counted:
    // u"ä" gives 2 bytes. Empty text gives 0 from both calls and so an empty string.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

// How a checked value is shown in a failure.
template <typename T> std::string describe(const T &value);

inline std::string describeOne(std::u16string_view text) { return "u\"" + utf8(text) + "\""; }
inline std::string describeOne(std::wstring_view text) { return describeOne(std::u16string(text.begin(), text.end())); }
inline std::string describeOne(std::string_view text) { return "\"" + std::string(text) + "\""; }
inline std::string describeOne(bool value) { return value ? "true" : "false"; }
// Window handles come here too, since a pointer converts to const void * in preference to bool.
inline std::string describeOne(const void *pointer)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}
// Widened before conversion, so character types show as numbers: 'A' gives 65. Enumerations show
// their underlying value.
template <typename T>
requires std::is_arithmetic_v<T> || std::is_enum_v<T> std::string describeOne(T value)
{
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else if constexpr (std::is_floating_point_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_signed_v<T>)
        return std::to_string(static_cast<long long>(value));
    else
        return std::to_string(static_cast<unsigned long long>(value));
}
template <typename T> std::string describeOne(const std::vector<T> &values)
{
    std::string text = "{";
    // The text is longer than 1 once an element follows the brace, so 1 and 2 give {1, 2}.
    // Elements go through describe, which lets vectors nest.
    for (const T &value : values)
        text += (text.size() > 1 ? ", " : "") + describe(value);
    return text + "}";
}
inline std::string describeOne(const RECT &rect)
{
    return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + "}";
}
inline std::string describeOne(const POINT &point)
{
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

// Types without an overload still compile in CHECK_EQ and show as (value). An overload for a type
// from outside this namespace, such as RECT, must stand above this template to be found.
template <typename T> std::string describe(const T &value)
{
    if constexpr (requires { describeOne(value); })
        return describeOne(value);
    else
        return "(value)";
}

inline void fail(const char *file, int line, const std::string &what)
{
    ++failuresInTest();
    std::printf("  %s:%d: %s\n", file, line, what.c_str());
    // Flushed at once, so the line is not lost if the program dies later in the test.
    std::fflush(stdout);
}

inline bool check(bool condition, const char *text, const char *file, int line)
{
    if (!condition)
        fail(file, line, std::string("CHECK(") + text + ") failed");
    return condition;
}

template <typename A, typename E>
bool checkEqual(const A &actual, const E &expected, const char *text, const char *file, int line)
{
    const bool equal = actual == expected;
    if (!equal)
        fail(file, line, std::string("CHECK_EQ(") + text + "): " + describe(actual) + " != " + describe(expected));
    return equal;
}

inline int runAll()
{
    int passed = 0;
    int failed = 0;
    for (const TestCase &test : registry()) {
        // Printed before the body runs, so a test that hangs or crashes can be told by its name.
        std::printf("%s\n", test.name);
        std::fflush(stdout);
        failuresInTest() = 0;
        try {
            test.body();
        } catch (const std::exception &error) {
            // The place reported is this line, not that of the throw; the run goes on with the
            // next test.
            fail(__FILE__, __LINE__, std::string("exception: ") + error.what());
        }
        (failuresInTest() == 0 ? passed : failed) += 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    // An empty list counts as success.
    return failed == 0 ? 0 : 1;
}

} // namespace wintest

using wintest::runAll;

// The extra step lets macro arguments expand before ## joins them.
#define WINTEST_CONCAT2(a, b) a##b
#define WINTEST_CONCAT(a, b) WINTEST_CONCAT2(a, b)
// Ends in an open function header, which the braces after TEST(name) complete. The name becomes a
// function, so it must be an identifier not yet used in its file.
#define TEST(name)                                                                                                     \
    static void name();                                                                                                \
    static const wintest::Registration WINTEST_CONCAT(registration_, name)(#name, name);                               \
    static void name()
// The explicit bool also admits types that convert only explicitly. A comma outside parentheses,
// as in a braced list, would split the macro's argument.
#define CHECK(condition) wintest::check(bool(condition), #condition, __FILE__, __LINE__)
#define CHECK_EQ(actual, expected) wintest::checkEqual((actual), (expected), #actual ", " #expected, __FILE__, __LINE__)
