/*
 * A sound backend that owns one libcanberra context for its whole life.
 */
#pragma once

#include "platform/SoundBackend.h"

// Declared here so that users of this header need not include canberra.h.
struct ca_context;

// Plays through libcanberra, the desktop's event-sound service.
class CanberraBackend : public SoundBackend {
public:
    CanberraBackend();
    ~CanberraBackend() override;
    // A copy would destroy the same context a second time.
    CanberraBackend(const CanberraBackend &) = delete;
    CanberraBackend &operator=(const CanberraBackend &) = delete;

    void cancel() override;
    bool playEvent(const QString &eventId) override;
    bool playFile(const QString &path) override;

private:
    ca_context *context = nullptr;
};
