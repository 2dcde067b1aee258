#include "rules/Countdown.h"

#include <QTest>

namespace {
QString q(const std::u16string &text) { return QString::fromStdU16String(text); }
} // namespace

class TestCountdown : public QObject {
    Q_OBJECT
private slots:
    void tick_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("expired");
        QTest::newRow("counting") << 60 << 59 << false;
        QTest::newRow("last second") << 1 << 0 << true;
        QTest::newRow("set to zero while running") << 0 << -1 << true;
        QTest::newRow("negative") << -5 << -6 << true;
        QTest::newRow("highest") << INT32_MAX << INT32_MAX - 1 << false;
        QTest::newRow("lowest stays") << INT32_MIN << INT32_MIN << true;
    }

    void tick()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, expired);
        QCOMPARE(countdown::afterTick(before), after);
        QCOMPARE(countdown::hasExpired(after), expired);
    }

    void sendAction_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<int>("action");
        using countdown::SendAction;
        QTest::newRow("running stops") << true << 42 << int(SendAction::Stop);
        QTest::newRow("running at zero stops") << true << 0 << int(SendAction::Stop);
        QTest::newRow("stopped with time starts") << false << 1 << int(SendAction::Start);
        QTest::newRow("stopped at zero refuses") << false << 0 << int(SendAction::RefuseNoTime);
        QTest::newRow("stopped below zero refuses") << false << -5 << int(SendAction::RefuseNoTime);
    }

    void sendAction()
    {
        QFETCH(bool, running);
        QFETCH(int, secondsLeft);
        QFETCH(int, action);
        QCOMPARE(int(countdown::sendAction(running, secondsLeft)), action);
    }

    void texts_data()
    {
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("headline");
        QTest::newRow("59") << 59 << "59.exe"
                            << "問題が発生したため、59.exe を終了します。ご不便をおかけして申し訳ありません。";
        QTest::newRow("0") << 0 << "0.exe"
                           << "問題が発生したため、0.exe を終了します。ご不便をおかけして申し訳ありません。";
        QTest::newRow("-5") << -5 << "-5.exe"
                            << "問題が発生したため、-5.exe を終了します。ご不便をおかけして申し訳ありません。";
    }

    void texts()
    {
        QFETCH(int, secondsLeft);
        QFETCH(QString, title);
        QFETCH(QString, headline);
        const std::u16string name = countdown::countName(secondsLeft);
        QCOMPARE(q(countdown::windowTitle(name)), title);
        QCOMPARE(q(countdown::headline(name)), headline);
    }

    void expiryTexts()
    {
        QCOMPARE(q(countdown::windowTitle(u"時間です")), QStringLiteral("時間です.exe"));
        QCOMPARE(q(countdown::headline(u"時間です")),
                 QStringLiteral("問題が発生したため、時間です.exe を終了します。ご不便をおかけして申し訳ありません。"));
    }
};

QTEST_APPLESS_MAIN(TestCountdown)
#include "test_Countdown.moc"
