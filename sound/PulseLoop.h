#pragma once

#include <chrono>
#include <functional>
#include <pulse/mainloop.h>

// The event loop of the sound thread: it serves the sound server's connection and callbacks, and another
// thread can wake it up to make it look at its work again.
class PulseLoop {
public:
    using Clock = std::chrono::steady_clock;

    // Throws where the loop cannot be made.
    PulseLoop();
    ~PulseLoop();
    PulseLoop(const PulseLoop &) = delete;
    PulseLoop &operator=(const PulseLoop &) = delete;

    pa_mainloop_api *api() const { return pa_mainloop_get_api(loop); }

    // Serves events until `done` holds (true) or `deadline` has passed (false). `done` is checked after
    // every event and every wake-up.
    bool runUntil(const std::function<bool()> &done, Clock::time_point deadline = Clock::time_point::max());
    // From any thread: makes a waiting runUntil check `done` again.
    void wakeUp() { pa_mainloop_wakeup(loop); }

private:
    pa_mainloop *loop;
};
