#include "ReferenceInteger.h"
#include "rules/IntegerText.h"

#include <QTest>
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
    QString next() { return chance(2) ? assembled() : scrambled(); }

private:
    bool chance(unsigned outOf) { return generator() % outOf == 0; }
    char16_t anyOf(std::u16string_view choices) { return choices[generator() % choices.size()]; }

    QString scrambled()
    {
        std::u16string text(generator() % 14, u' ');
        for (char16_t &c : text)
            c = anyOf(Alphabet);
        return QString::fromStdU16String(text);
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

    QString assembled()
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
        return QString::fromStdU16String(text);
    }

    std::mt19937_64 generator{20240607};
};

std::u16string_view view(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())};
}

std::optional<int32_t> parseInteger(const QString &text) { return ::parseInteger(view(text)); }

QString describe(const std::optional<int32_t> &value)
{
    return value ? QString::number(*value) : QStringLiteral("(fails)");
}
} // namespace

class TestIntegerText : public QObject {
    Q_OBJECT
private slots:
    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        const auto row = [](const char *name, const QString &text, bool valid, int value) {
            QTest::newRow(name) << text << valid << value;
        };
        row("plain", "60", true, 60);
        row("zero", "0", true, 0);
        row("negative", "-5", true, -5);
        row("plus sign", "+7", true, 7);
        row("minus zero", "-0", true, 0);
        row("leading zeros", "000042", true, 42);
        row("highest", "2147483647", true, 2147483647);
        row("lowest", "-2147483648", true, INT32_MIN);
        row("one above highest", "2147483648", false, 0);
        row("one below lowest", "-2147483649", false, 0);
        row("far out of range", "99999999999999999999999", false, 0);
        row("leading spaces", "   42", true, 42);
        row("space after", "42 ", false, 0);
        row("tab before", "\t42", false, 0);
        row("line break after", "42\n", false, 0);
        row("decimal separator", "1.5", false, 0);
        row("comma", "1,5", false, 0);
        row("empty", "", false, 0);
        row("spaces only", "   ", false, 0);
        row("sign alone", "-", false, 0);
        row("two signs", "--5", false, 0);
        row("sign between digits", "1-2", false, 0);
        row("space after sign", "- 5", false, 0);
        row("dollar hex", "$2A", true, 42);
        row("x hex", "x2a", true, 42);
        row("X hex", "X2A", true, 42);
        row("0x hex", "0x2A", true, 42);
        row("0X hex", "0XfF", true, 255);
        row("hex after spaces", "  $10", true, 16);
        row("signed hex", "-$2A", false, 0);
        row("plus hex", "+$2A", false, 0);
        row("prefix alone", "$", false, 0);
        row("0x alone", "0x", false, 0);
        row("bad hex digit", "$2G", false, 0);
        row("hex highest positive", "$7FFFFFFF", true, INT32_MAX);
        row("hex eight digits negative", "$80000000", true, INT32_MIN);
        row("hex all ones", "$FFFFFFFF", true, -1);
        row("hex nine digits", "$100000000", false, 0);
        row("hex leading zeros not counted", "$00000000FFFFFFFF", true, -1);
        row("hex with space after", "$2A ", false, 0);
        row("full-width digits", "４２", false, 0);
    }

    void reads()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const auto result = parseInteger(text);
        QCOMPARE(result.has_value(), valid);
        if (valid)
            QCOMPARE(*result, value);
    }

    // Plain decimal, the "%d" form, which reads back as itself at both ends of the range.
    void formats_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("positive") << 60 << "60";
        QTest::newRow("negative") << -5 << "-5";
        QTest::newRow("highest") << INT32_MAX << "2147483647";
        QTest::newRow("lowest") << INT32_MIN << "-2147483648";
    }

    void formats()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdU16String(formatInteger(value)), text);
        QCOMPARE(parseInteger(text), std::optional<int32_t>(value));
    }

    // A million random texts read alike by the program and by the plain reference reading. The tallies
    // make sure that the texts reach valid decimal and hexadecimal values, both ends of the range and
    // plenty of failures, so that agreement means something.
    void agreesWithReferenceOnRandomTexts()
    {
        RandomTexts texts;
        int valid = 0, negativeHexadecimal = 0, highest = 0, lowest = 0, mismatches = 0;
        for (int i = 0; i < 1'000'000; ++i) {
            const QString text = texts.next();
            const auto expected = reference::parse(view(text));
            const auto actual = parseInteger(text);
            if (actual != expected && ++mismatches <= 10)
                qWarning("\"%s\": program %s, reference %s", qPrintable(text), qPrintable(describe(actual)),
                         qPrintable(describe(expected)));
            valid += expected.has_value();
            negativeHexadecimal += expected && *expected < 0 && !text.contains(u'-');
            highest += expected == INT32_MAX;
            lowest += expected == INT32_MIN;
        }
        QCOMPARE(mismatches, 0);
        QVERIFY2(valid > 200'000 && valid < 800'000, qPrintable(QString::number(valid)));
        QVERIFY(negativeHexadecimal > 1000);
        QVERIFY(highest > 100 && lowest > 100);
    }
};

QTEST_APPLESS_MAIN(TestIntegerText)
#include "test_IntegerText.moc"
