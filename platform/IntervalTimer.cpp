#include "platform/IntervalTimer.h"

#include "platform/AppError.h"
#include "platform/QtText.h"
#include "rules/PlatformTexts.h"

IntervalTimer::IntervalTimer(QObject *parent) : QObject(parent)
{
    // Coarse timers may fire up to 5 % late on every tick; a countdown must not drift.
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &IntervalTimer::tick);
}

void IntervalTimer::setInterval(int milliseconds)
{
    if (milliseconds == currentInterval)
        return;
    currentInterval = milliseconds;
    timer.stop();
    if (milliseconds == 0)
        return;
    timer.start(milliseconds);
    if (!timer.isActive())
        throw AppError(toQString(platformTexts::NoTimer));
}
