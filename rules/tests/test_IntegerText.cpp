#include "ReferenceInteger.h"
#include "rules/IntegerText.h"

#include "rules/tests/Doctest.h"

#include <climits>
#include <random>

namespace {
// Characters that make numbers, near-numbers and junk: digits, signs, spaces, the hexadecimal prefixes and
// letters, and some that must always fail (decimal point, "g", line break, tab, full-width digits,
// no-break space).
const std::u16string Alphabet = u"0123456789+- $xX0abcdefABCDEFg.,\n\t０１９\u00a0";
// Numbers at the edges of the 32-bit range, in both forms, that random digits would hardly ever hit.
const std::u16string_view EdgeDigits[] = {u"2147483647", u"2147483648", u"2147483649", u"4294967295",
                                          u"7FFFFFFF",   u"80000000",   u"FFFFFFFF",   u"100000000"};

// Random texts with a fixed seed. Half of them are assembled from the parts of a number (spaces, sign,
// prefix, leading zeros, digits, a stray tail), so that valid values and near misses come up often; the
// other half are any characters of the alphabet.
class RandomTexts {
public:
    std::u16string next() { return chance(2) ? assembled() : scrambled(); }

private:
    bool chance(unsigned outOf) { return generator() % outOf == 0; }
    char16_t anyOf(std::u16string_view choices) { return choices[generator() % choices.size()]; }

    std::u16string scrambled()
    {
        std::u16string text(generator() % 14, u' ');
        for (char16_t &c : text)
            c = anyOf(Alphabet);
        return text;
    }

    std::u16string digits(bool hexadecimal)
    {
        if (chance(4)) {
            std::u16string edge(EdgeDigits[generator() % std::size(EdgeDigits)]);
            if (chance(2))
                edge.back() = anyOf(u"0123456789aF");
            return edge;
        }
        std::u16string text(generator() % 12, u' ');
        for (char16_t &c : text)
            c = anyOf(hexadecimal ? u"0123456789abcdefABCDEF" : u"0123456789");
        return text;
    }

    std::u16string assembled()
    {
        std::u16string text(chance(3) ? generator() % 3 : 0, u' ');
        if (chance(3))
            text += anyOf(u"+-");
        const std::u16string_view prefixes[] = {u"", u"", u"", u"$", u"x", u"X", u"0x", u"0X"};
        const std::u16string_view prefix = prefixes[generator() % std::size(prefixes)];
        text += prefix;
        text += std::u16string(chance(4) ? generator() % 4 : 0, u'0');
        text += digits(!prefix.empty() || chance(8));
        if (chance(10))
            text.insert(generator() % (text.size() + 1), 1, anyOf(Alphabet));
        return text;
    }

    std::mt19937_64 generator{20240607};
};

std::string describe(const std::optional<int32_t> &value)
{
    return value ? std::to_string(*value) : std::string("(fails)");
}

struct ReadCase {
    const char *name;
    std::u16string text;
    bool valid;
    int32_t value;
};
} // namespace

TEST_CASE("reads")
{
    const ReadCase cases[] = {
        {"plain", u"60", true, 60},
        {"zero", u"0", true, 0},
        {"negative", u"-5", true, -5},
        {"plus sign", u"+7", true, 7},
        {"minus zero", u"-0", true, 0},
        {"leading zeros", u"000042", true, 42},
        {"highest", u"2147483647", true, 2147483647},
        {"lowest", u"-2147483648", true, INT32_MIN},
        {"one above highest", u"2147483648", false, 0},
        {"one below lowest", u"-2147483649", false, 0},
        {"far out of range", u"99999999999999999999999", false, 0},
        {"leading spaces", u"   42", true, 42},
        {"space after", u"42 ", false, 0},
        {"tab before", u"\t42", false, 0},
        {"line break after", u"42\n", false, 0},
        {"decimal separator", u"1.5", false, 0},
        {"comma", u"1,5", false, 0},
        {"empty", u"", false, 0},
        {"spaces only", u"   ", false, 0},
        {"sign alone", u"-", false, 0},
        {"two signs", u"--5", false, 0},
        {"sign between digits", u"1-2", false, 0},
        {"space after sign", u"- 5", false, 0},
        {"dollar hex", u"$2A", true, 42},
        {"x hex", u"x2a", true, 42},
        {"X hex", u"X2A", true, 42},
        {"0x hex", u"0x2A", true, 42},
        {"0X hex", u"0XfF", true, 255},
        {"hex after spaces", u"  $10", true, 16},
        {"signed hex", u"-$2A", false, 0},
        {"plus hex", u"+$2A", false, 0},
        {"prefix alone", u"$", false, 0},
        {"0x alone", u"0x", false, 0},
        {"bad hex digit", u"$2G", false, 0},
        {"hex highest positive", u"$7FFFFFFF", true, INT32_MAX},
        {"hex eight digits negative", u"$80000000", true, INT32_MIN},
        {"hex all ones", u"$FFFFFFFF", true, -1},
        {"hex nine digits", u"$100000000", false, 0},
        {"hex leading zeros not counted", u"$00000000FFFFFFFF", true, -1},
        {"hex with space after", u"$2A ", false, 0},
        {"full-width digits", u"４２", false, 0},
    };
    for (const ReadCase &c : cases) {
        CAPTURE(c.name);
        const auto result = parseInteger(c.text);
        CHECK_EQ(result.has_value(), c.valid);
        if (c.valid && result)
            CHECK_EQ(*result, c.value);
    }
}

// Plain decimal, the "%d" form, which reads back as itself at both ends of the range.
TEST_CASE("formats")
{
    struct Case {
        int32_t value;
        std::u16string text;
    };
    const Case cases[] = {{0, u"0"}, {60, u"60"}, {-5, u"-5"}, {INT32_MAX, u"2147483647"}, {INT32_MIN, u"-2147483648"}};
    for (const Case &c : cases) {
        CAPTURE(c.value);
        CHECK_EQ(formatInteger(c.value), c.text);
        CHECK_EQ(parseInteger(c.text), std::optional<int32_t>(c.value));
    }
}

// A million random texts read alike by the program and by the plain reference reading. The tallies make
// sure that the texts reach valid decimal and hexadecimal values, both ends of the range and plenty of
// failures, so that agreement means something.
TEST_CASE("agreesWithReferenceOnRandomTexts")
{
    RandomTexts texts;
    int valid = 0, negativeHexadecimal = 0, highest = 0, lowest = 0, mismatches = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const std::u16string text = texts.next();
        const auto expected = reference::parse(text);
        const auto actual = parseInteger(text);
        if (actual != expected && ++mismatches <= 10)
            MESSAGE(doctest::toString(text)
                    << ": program " << describe(actual) << ", reference " << describe(expected));
        valid += expected.has_value();
        negativeHexadecimal += expected && *expected < 0 && text.find(u'-') == std::u16string::npos;
        highest += expected == INT32_MAX;
        lowest += expected == INT32_MIN;
    }
    CHECK_EQ(mismatches, 0);
    CAPTURE(valid);
    CHECK((valid > 200'000 && valid < 800'000));
    CHECK(negativeHexadecimal > 1000);
    CHECK((highest > 100 && lowest > 100));
}
