#pragma once

#include <atomic>
#include <thread>

struct pa_simple;

// Listens to the monitor of the sound server's null sink from a thread of its own and notes, on the
// monotonic clock, the moment the first audible sample was played.
class MonitorRecorder {
public:
    MonitorRecorder();
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder &) = delete;
    MonitorRecorder &operator=(const MonitorRecorder &) = delete;

    bool isListening() const { return stream != nullptr; }
    // Nanoseconds on the monotonic clock, or -1 while nothing has been heard.
    long long firstHeard() const { return heard; }

private:
    void listen();

    pa_simple *stream = nullptr;
    std::atomic<long long> heard{-1};
    std::atomic<bool> stopping{false};
    std::thread reader;
};
