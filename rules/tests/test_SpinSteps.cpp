#include "rules/SpinSteps.h"

#include <QTest>

class TestSpinSteps : public QObject {
    Q_OBJECT
private slots:
    void typing_data()
    {
        QTest::addColumn<int>("character");
        QTest::addColumn<int>("decimalSeparator");
        QTest::addColumn<bool>("accepted");
        const auto row = [](const char *name, char16_t c, char16_t separator, bool accepted) {
            QTest::newRow(name) << int(c) << int(separator) << accepted;
        };
        row("digit 0", u'0', u'.', true);
        row("digit 9", u'9', u'.', true);
        row("plus", u'+', u'.', true);
        row("minus", u'-', u'.', true);
        row("point where it separates", u'.', u'.', true);
        row("point where a comma separates", u'.', u',', false);
        row("comma where it separates", u',', u',', true);
        row("backspace", u'\b', u'.', true);
        row("paste key (Ctrl+V)", u'\x16', u'.', true);
        row("Enter", u'\r', u'.', false);
        row("space", u' ', u'.', false);
        row("letter", u'a', u'.', false);
        row("full-width digit", u'５', u'.', false);
        row("delete character", u'\x7f', u'.', false);
    }

    void typing()
    {
        QFETCH(int, character);
        QFETCH(int, decimalSeparator);
        QFETCH(bool, accepted);
        QCOMPARE(spin::acceptsTyped(char16_t(character), char16_t(decimalSeparator)), accepted);
    }

    void steps_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("result");
        QTest::newRow("up") << 60 << 1 << 61;
        QTest::newRow("down") << 0 << -1 << -1;
        QTest::newRow("up past the highest wraps") << INT32_MAX << 1 << INT32_MIN;
        QTest::newRow("down past the lowest wraps") << INT32_MIN << -1 << INT32_MAX;
    }

    void steps()
    {
        QFETCH(int, value);
        QFETCH(int, delta);
        QFETCH(int, result);
        QCOMPARE(spin::steppedBy(value, delta), result);
    }

    // Steps fall due at 400, 500, 600 … ms after the press, whatever moments the timer really comes at.
    void repeatSchedule_data()
    {
        QTest::addColumn<QList<qint64>>("wakeUps");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("on time") << QList<qint64>{400, 500, 600, 700} << QList<int>{1, 1, 1, 1};
        QTest::newRow("early makes none") << QList<qint64>{380, 400, 495, 500} << QList<int>{0, 1, 0, 1};
        QTest::newRow("late catches up") << QList<qint64>{430, 799, 1000} << QList<int>{1, 3, 3};
        QTest::newRow("held 1050 ms") << QList<qint64>{1050} << QList<int>{7};
    }

    void repeatSchedule()
    {
        QFETCH(QList<qint64>, wakeUps);
        QFETCH(QList<int>, steps);
        spin::RepeatSchedule schedule;
        const qint64 pressedAt = 5000;
        schedule.start(pressedAt);
        QCOMPARE(schedule.nextDue(), pressedAt + 400);
        for (qsizetype i = 0; i < wakeUps.size(); ++i)
            QCOMPARE(schedule.takeDue(pressedAt + wakeUps[i]), steps[i]);
        QVERIFY(schedule.nextDue() > pressedAt + wakeUps.last());
    }
};

QTEST_APPLESS_MAIN(TestSpinSteps)
#include "test_SpinSteps.moc"
