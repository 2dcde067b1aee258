#include "sound/PulseLoop.h"

#include <cerrno>
#include <system_error>

PulseLoop::PulseLoop() : loop(pa_mainloop_new())
{
    // Its wake-up pipe is all it can fail for: no descriptor left.
    if (!loop)
        throw std::system_error(errno, std::generic_category(), "its event loop");
}

PulseLoop::~PulseLoop() { pa_mainloop_free(loop); }

bool PulseLoop::runUntil(const std::function<bool()> &done, Clock::time_point deadline)
{
    using namespace std::chrono;
    while (!done()) {
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        // -1 waits without a time limit; the wait is cut short by any event or wake-up.
        const int timeout =
            deadline == Clock::time_point::max()
                ? -1
                : int(std::min<long long>(duration_cast<microseconds>(deadline - now).count() + 1, 1'000'000'000));
        if (pa_mainloop_prepare(loop, timeout) < 0 || pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0)
            return done();
    }
    return true;
}
