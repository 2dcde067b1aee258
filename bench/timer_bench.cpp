// The timer's start-up, built from the program's own sources, with a mode chosen on the command line (the
// program itself reads none): see bench/measure.py for what each mode measures.
#include "BenchSupport.h"
#include "TimerBenchMain.h"
#include "forms/Unit_Main.h"
#include "forms/Unit_Set.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdlib>

namespace {
// Reports the moment the count starts and every title change after it, one per tick, the expiry's
// included; quits at the expiry, before its notice waits for an answer.
class TickLog : public QObject {
public:
    explicit TickLog(int seconds) : QObject(frmMain)
    {
        frmMain->installEventFilter(this);
        frmMain->SecondsLeft = seconds;
        report("start", monotonicNanoseconds());
        frmMain->btnSendClick();
    }

    // The expiry changes the title twice in one tick: the count, then the expiry text.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::WindowTitleChange || frmMain->SecondsLeft == lastCount)
            return false;
        lastCount = frmMain->SecondsLeft;
        report("tick", monotonicNanoseconds());
        if (lastCount <= 0)
            QTimer::singleShot(0, [] { QApplication::exit(); });
        return false;
    }

private:
    int lastCount = -1;
};

// In the "errorbox" mode: the first paint of start-up is the error box's, as the countdown window is shown
// only after it has been answered; its moment is reported once the paint has reached the platform, and the
// run ends there, the box unanswered.
class ErrorBoxWatch : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            QTimer::singleShot(0, [] {
                report("error_box", monotonicNanoseconds());
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool seen = false;
};

// Run as the application object is made, before start-up reads the picture.
void watchForErrorBox()
{
    if (QCoreApplication::arguments().value(1) == u"errorbox")
        qApp->installEventFilter(new ErrorBoxWatch);
}
Q_COREAPP_STARTUP_FUNCTION(watchForErrorBox)

void startCounting()
{
    frmMain->SecondsLeft = 1'000'000'000;
    frmMain->btnSendClick();
}

// Opens and closes the settings dialog `times` times, each closing once the dialog has been painted.
void openSettings(int times)
{
    const long long start = monotonicNanoseconds();
    for (int i = 0; i < times; ++i) {
        // The dialog's own face is covered by its scrolling client area, so a button's paint is watched.
        afterNextPaint(frmSet->btnOK, [] { frmSet->reject(); });
        frmMain->URLSettingClick();
    }
    report("openings", times);
    report("opening_ns", (monotonicNanoseconds() - start) / times);
}

// Ticks of a running count, straight through the handler, letting the window repaint now and then.
void tick(int times)
{
    frmMain->SecondsLeft = times * 2;
    frmMain->btnSendClick();
    const long long start = monotonicNanoseconds();
    for (int i = 0; i < times; ++i) {
        frmMain->TimerTimer();
        if (i % 100 == 0)
            QApplication::processEvents();
    }
    report("ticks", times);
    report("tick_ns", (monotonicNanoseconds() - start) / times);
    // Stopped without the button, whose notice would wait for an answer.
    frmMain->Timer.setInterval(0);
}

// Memory after a first round, which fills caches and pools, and after the rest.
void stress(int openings, int ticks)
{
    openSettings(openings / 10);
    report("rss_after_first_openings_kib", residentKiB());
    openSettings(openings - openings / 10);
    report("rss_after_openings_kib", residentKiB());
    tick(ticks / 10);
    report("rss_after_first_ticks_kib", residentKiB());
    tick(ticks - ticks / 10);
    report("rss_after_ticks_kib", residentKiB());
    QApplication::quit();
}

bool runTimerMode(const QStringList &arguments)
{
    const QString mode = arguments.value(1);
    const int first = arguments.value(2).toInt();
    const int second = arguments.value(3).toInt();
    if (mode == u"counting")
        afterNextPaint(frmMain, [] {
            report("painted", monotonicNanoseconds());
            startCounting();
        });
    else if (mode == u"ticks" && first > 0)
        afterNextPaint(frmMain, [first] { new TickLog(first); });
    else if (mode == u"stress" && first > 0 && second > 0)
        afterNextPaint(frmMain, [first, second] { stress(first, second); });
    else
        return runCommonMode(mode, frmMain);
    return true;
}
} // namespace

int main(int argc, char **argv) { return runTimerBenchmark(argc, argv, runTimerMode); }
