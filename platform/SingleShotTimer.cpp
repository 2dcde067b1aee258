/*
 * Makes timers that fire once, from an installed factory or else on a QTimer. The factory is one
 * shared object, asked anew for each timer, so installing another leaves existing timers as they
 * are.
 */
#include "platform/SingleShotTimer.h"

#include <QTimer>

namespace {
class EventLoopTimer : public SingleShotTimer {
public:
    EventLoopTimer()
    {
        timer.setSingleShot(true);
        // The QTimer's signal is passed on as the interface's own, the only one callers can see.
        connect(&timer, &QTimer::timeout, this, &SingleShotTimer::timeout);
    }
    void start(int milliseconds) override { timer.start(milliseconds); }
    void stop() override { timer.stop(); }

private:
    QTimer timer;
};

SingleShotTimerFactory &installedFactory()
{
    static SingleShotTimerFactory factory;
    return factory;
}
} // namespace

std::unique_ptr<SingleShotTimer> makeSingleShotTimer()
{
    if (installedFactory())
        return installedFactory()();
    return std::make_unique<EventLoopTimer>();
}

void installSingleShotTimerFactory(SingleShotTimerFactory factory) { installedFactory() = std::move(factory); }
