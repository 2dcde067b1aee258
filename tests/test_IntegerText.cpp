/*
 * Checks parseInteger against a table of strings, each with whether it must be accepted and which
 * number it must give. reads_data fills the table, and Qt Test runs reads once per row, so a
 * failure names its row and the other rows still run.
 */
#include "TestSupport.h"
#include "controls/IntegerText.h"

class TestIntegerText : public QObject {
    Q_OBJECT
private slots:
    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        // The values must be streamed in the order in which the columns were added. Refused rows
        // carry 0 as a filler that reads never compares.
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
        // Spaces in front are skipped, but a space behind, a tab or a line break makes the text
        // invalid.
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
        // Eight hex digits fill the 32 bits as they stand, so a set top bit makes the number
        // negative: $80000000 is -2147483648 and $FFFFFFFF is -1.
        row("hex highest positive", "$7FFFFFFF", true, INT32_MAX);
        row("hex eight digits negative", "$80000000", true, INT32_MIN);
        row("hex all ones", "$FFFFFFFF", true, -1);
        row("hex nine digits", "$100000000", false, 0);
        row("hex leading zeros not counted", "$00000000FFFFFFFF", true, -1);
        row("hex with space after", "$2A ", false, 0);
        // Unicode counts these as decimal digits too, so a check such as QChar::isDigit would let
        // them through.
        row("full-width digits", "４２", false, 0);
    }

    void reads()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const auto result = parseInteger(text);
        QCOMPARE(result.has_value(), valid);
        // An empty optional must not be dereferenced.
        if (valid)
            QCOMPARE(*result, value);
    }
};

ORVANDEL_TEST_MAIN(TestIntegerText)
#include "test_IntegerText.moc"
