#include "rules/CountdownSteps.h"

#include <QStringList>
#include <QTest>

namespace {
// Records what the steps ask of the window, in order, and answers for the timer as a window would.
class RecordingDisplay : public countdown::Display {
public:
    QStringList shown;
    int timerInterval = 0;

    int interval() const override { return timerInterval; }
    void setInterval(int milliseconds) override
    {
        timerInterval = milliseconds;
        shown << QStringLiteral("interval %1").arg(milliseconds);
    }
    void showTitle(std::u16string_view title) override { shown << QStringLiteral("title ") + q(title); }
    void showHeadline(std::u16string_view headline) override { shown << QStringLiteral("headline ") + q(headline); }
    void showSendCaption(std::u16string_view caption) override { shown << QStringLiteral("caption ") + q(caption); }
    void playChosenSound() override { shown << QStringLiteral("sound"); }
    void showNotice(std::u16string_view text) override { shown << QStringLiteral("notice ") + q(text); }

private:
    static QString q(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }
};

QString headlineFor(const QString &name)
{
    return QStringLiteral("headline 問題が発生したため、") + name +
           QStringLiteral(".exe を終了します。ご不便をおかけして申し訳ありません。");
}
} // namespace

class TestCountdownSteps : public QObject {
    Q_OBJECT
private slots:
    void tickWhileCounting()
    {
        RecordingDisplay display;
        display.timerInterval = 1000;
        int32_t secondsLeft = 60;
        countdown::tick(display, secondsLeft);
        QCOMPARE(secondsLeft, 59);
        QCOMPARE(display.shown, (QStringList{QStringLiteral("title 59.exe"), headlineFor(QStringLiteral("59"))}));
    }

    // The expiry in its order: the timer stops, the title, the count to zero, the headline, the sound, and
    // the notice last, so that the sound plays while it is open.
    void expiringTick_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("lastCount");
        QTest::newRow("from one") << 1 << "0";
        QTest::newRow("set below zero while running") << -5 << "-6";
        QTest::newRow("lowest") << INT32_MIN << "-2147483648";
    }

    void expiringTick()
    {
        QFETCH(int, before);
        QFETCH(QString, lastCount);
        RecordingDisplay display;
        display.timerInterval = 1000;
        int32_t secondsLeft = before;
        countdown::tick(display, secondsLeft);
        QCOMPARE(secondsLeft, 0);
        const QStringList expected = {
            QStringLiteral("title ") + lastCount + QStringLiteral(".exe"),
            headlineFor(lastCount),
            QStringLiteral("interval 0"),
            QStringLiteral("title 時間です.exe"),
            headlineFor(QStringLiteral("時間です")),
            QStringLiteral("sound"),
            QStringLiteral("notice 時間です。"),
        };
        QCOMPARE(display.shown, expected);
    }

    void tickAfterStopDoesNothing()
    {
        RecordingDisplay display;
        int32_t secondsLeft = 42;
        countdown::tick(display, secondsLeft);
        QCOMPARE(secondsLeft, 42);
        QVERIFY(display.shown.isEmpty());
    }

    void pressSend_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("start") << 0 << 60
                               << QStringList{QStringLiteral("interval 1000"),
                                              QStringLiteral("caption エラー報告を送信せぬ(&S)")};
        QTest::newRow("stop") << 1000 << 42
                              << QStringList{QStringLiteral("caption エラー報告を送信する(&S)"),
                                             QStringLiteral("interval 0"),
                                             QStringLiteral("notice タイマーを途中で止めました。")};
        QTest::newRow("no time") << 0 << 0 << QStringList{QStringLiteral("notice 時間が設定されていません")};
    }

    void pressSend()
    {
        QFETCH(int, interval);
        QFETCH(int, secondsLeft);
        QFETCH(QStringList, expected);
        RecordingDisplay display;
        display.timerInterval = interval;
        countdown::pressSend(display, secondsLeft);
        QCOMPARE(display.shown, expected);
    }

    void showCount()
    {
        RecordingDisplay display;
        countdown::showCount(display, -5);
        QCOMPARE(display.shown, (QStringList{QStringLiteral("title -5.exe"), headlineFor(QStringLiteral("-5"))}));
    }
};

QTEST_APPLESS_MAIN(TestCountdownSteps)
#include "test_CountdownSteps.moc"
