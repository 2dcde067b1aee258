#include "TestSupport.h"
#include "platform/IntervalTimer.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QSignalSpy>

class TestIntervalTimer : public QObject {
    Q_OBJECT
private slots:
    void intervalIsTheRunningFlag()
    {
        IntervalTimer timer;
        QSignalSpy ticks(&timer, &IntervalTimer::tick);
        QCOMPARE(timer.interval(), 0);
        QTest::qWait(30);
        QCOMPARE(ticks.count(), 0);

        timer.setInterval(10);
        QCOMPARE(timer.interval(), 10);
        QTRY_VERIFY(ticks.count() >= 2);

        timer.setInterval(0);
        const int seen = ticks.count();
        QTest::qWait(40);
        QCOMPARE(ticks.count(), seen);
    }

    // Ticks come through the event loop about a second apart, and keep coming inside a modal dialog.
    void ticksASecondApartAlsoUnderAModalDialog()
    {
        IntervalTimer timer;
        QElapsedTimer clock;
        QList<qint64> times;
        QDialog dialog;
        connect(&timer, &IntervalTimer::tick, [&] {
            times.append(clock.elapsed());
            if (times.size() == 1)
                QTimer::singleShot(0, &dialog, [&] { dialog.exec(); });
            if (times.size() == 3)
                dialog.reject();
        });
        clock.start();
        timer.setInterval(1000);
        QTRY_VERIFY_WITH_TIMEOUT(times.size() >= 3, 10000);
        timer.setInterval(0);

        // Generous bounds: a shared machine may be slow, but ticks must neither bunch up nor stall.
        for (int i = 0; i < 3; ++i) {
            const qint64 gap = times[i] - (i ? times[i - 1] : 0);
            QVERIFY2(gap >= 950 && gap <= 1600, qPrintable(QStringLiteral("gap %1 ms").arg(gap)));
        }
    }
};

ORVANDEL_TEST_MAIN(TestIntervalTimer)
#include "test_IntervalTimer.moc"
