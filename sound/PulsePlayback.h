#pragma once

#include "sound/PulseConnection.h"
#include "sound/SoundFile.h"

#include <pulse/stream.h>

// Streams one sound file to the sound server, decoding as the server asks for more.
class PulsePlayback {
public:
    enum class Outcome {
        Played,        // heard to its end
        CouldNotStart, // the server refused the stream or did not start it in time; another sound may do
        Broke,         // the server went away or stalled: no other sound will do better now
        Interrupted,
    };

    PulsePlayback(PulseConnection &connection, SoundFile &file);
    ~PulsePlayback();
    PulsePlayback(const PulsePlayback &) = delete;
    PulsePlayback &operator=(const PulsePlayback &) = delete;

    // Plays to the end unless `interrupted` holds first; leaving cuts the sound off at once.
    Outcome run(std::chrono::milliseconds startTimeout, const std::function<bool()> &interrupted);

private:
    static void onWritable(pa_stream *stream, size_t bytes, void *self);
    static void onDrained(pa_stream *stream, int success, void *self);
    void write(size_t bytes);
    void finish();
    Outcome start(std::chrono::milliseconds timeout, const std::function<bool()> &interrupted);
    Outcome playToEnd(const std::function<bool()> &interrupted);

    PulseConnection &connection;
    SoundFile &file;
    pa_stream *stream = nullptr;
    bool endOfFile = false;
    bool drainAnswered = false;
    bool drained = false;
};
