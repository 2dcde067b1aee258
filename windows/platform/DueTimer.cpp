/*
 * Makes timers that fire once, from an installed factory or, by default, on SetTimer without a
 * window. Such a timeout carries just a system id, so a static map leads timerProc back to the
 * object that fireAt() entered there. stop() takes the id out of the system and the map together;
 * fireAt(), timerProc and the destructor all go through it.
 */
#include "windows/platform/DueTimer.h"

#include "windows/platform/MonotonicClock.h"

#include <windows.h>

#include <algorithm>
#include <map>

namespace {
// A thread timer of the system, whose WM_TIMER the message loop dispatches to timerProc, on the
// performance counter's clock.
class MessageLoopTimer : public DueTimer {
public:
    ~MessageLoopTimer() override { stop(); }

    int64_t now() const override { return monotonicMilliseconds(); }

    void fireAt(int64_t due) override
    {
        stop();
        // A moment already past gives no negative delay: due 900 at now 1000 becomes 0.
        const int64_t delay = std::max<int64_t>(0, due - now());
        id = SetTimer(nullptr, 0, UINT(std::min<int64_t>(delay, USER_TIMER_MAXIMUM)), timerProc);
        if (id)
            running()[id] = this;
    }

    void stop() override
    {
        if (!id)
            return;
        KillTimer(nullptr, id);
        running().erase(id);
        id = 0;
    }

private:
    static std::map<UINT_PTR, MessageLoopTimer *> &running()
    {
        static std::map<UINT_PTR, MessageLoopTimer *> timers;
        return timers;
    }

    static void CALLBACK timerProc(HWND, UINT, UINT_PTR id, DWORD)
    {
        const auto found = running().find(id);
        // KillTimer leaves a WM_TIMER that is already queued, so a stopped timer's id can still
        // arrive here.
        if (found == running().end())
            return;
        MessageLoopTimer *timer = found->second;
        // Once only: the system would repeat the timeout at the same interval.
        timer->stop();
        // Called after stop(), so that a fireAt() made by the handler stays in force.
        if (timer->onTimeout)
            timer->onTimeout();
    }

    UINT_PTR id = 0;
};

DueTimerFactory &installedFactory()
{
    static DueTimerFactory factory;
    return factory;
}
} // namespace

std::unique_ptr<DueTimer> makeDueTimer()
{
    if (installedFactory())
        return installedFactory()();
    return std::make_unique<MessageLoopTimer>();
}

void installDueTimerFactory(DueTimerFactory factory) { installedFactory() = std::move(factory); }
