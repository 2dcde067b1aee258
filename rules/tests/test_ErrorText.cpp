#include "rules/ErrorText.h"

#include <QTest>

class TestErrorText : public QObject {
    Q_OBJECT
private slots:
    void addsFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const auto row = [](const char *name, const char *message, const char *shown) {
            QTest::newRow(name) << QString::fromUtf8(message) << QString::fromUtf8(shown);
        };
        row("empty", "", "");
        row("japanese", "ファイル cls.bmp は開けません", "ファイル cls.bmp は開けません.");
        row("ideographic full stop", "時間です。", "時間です。.");
        row("half-width katakana", "ﾀｲﾏｰ", "ﾀｲﾏｰ.");
        row("letter", "Out of memory", "Out of memory.");
        row("digit", "Error 5", "Error 5.");
        row("slash is above the stop", "a/", "a/.");
        row("full stop", "Done.", "Done.");
        row("space", "Done ", "Done ");
        row("hyphen", "a-", "a-");
        row("exclamation mark", "Stop!", "Stop!");
        row("closing parenthesis", "(x)", "(x)");
        row("comma", "a,", "a,");
        row("line break", "a\n", "a\n");
    }

    void addsFullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdU16String(errorBoxText(message.toStdU16String())), shown);
    }

    void fileNotOpened()
    {
        QCOMPARE(QString::fromStdU16String(fileNotOpenedMessage(u"cls.bmp")), QStringLiteral("ファイル cls.bmp は開けません"));
    }
};

QTEST_APPLESS_MAIN(TestErrorText)
#include "test_ErrorText.moc"
