#pragma once

#include "sound/PulseLoop.h"

#include <QString>
#include <pulse/context.h>

// One connection to the sound server, opened for one request and closed with it, so that a server that
// went away and came back is simply found again by the next request.
class PulseConnection {
public:
    explicit PulseConnection(PulseLoop &loop);
    ~PulseConnection();
    PulseConnection(const PulseConnection &) = delete;
    PulseConnection &operator=(const PulseConnection &) = delete;

    // Connects within `timeout`; false when there is no server, it does not answer in time, or `interrupted`
    // holds first. Never starts a server of its own.
    bool open(std::chrono::milliseconds timeout, const std::function<bool()> &interrupted);
    // True while the server is connected and has not gone away.
    bool isUp() const;
    // Why the client library gave the connection up by itself, where it did: a fault on this side, not the
    // server's absence or silence. The server's sound buffers that there is no memory left to map end a
    // connection so. Empty otherwise.
    QString clientFault() const;

    pa_context *context() const { return handle; }
    PulseLoop &loop() const { return events; }

private:
    PulseLoop &events;
    pa_context *handle = nullptr;
};
