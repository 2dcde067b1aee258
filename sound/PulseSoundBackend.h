#pragma once

#include "sound/PulseLoop.h"
#include "sound/SoundBackend.h"

#include <mutex>
#include <optional>
#include <thread>

class PulseConnection;
class SoundFile;
class SoundTheme;

// Plays through the desktop's sound server (PulseAudio, or PipeWire serving the same protocol) from a
// thread of its own, so that no server, a slow, frozen or restarting one never holds up the windows.
// The thread takes the newest request, cuts off the sound that still plays, and gives up on a server that
// does not answer within a bounded time; each request connects anew, so a restarted server is found again.
class PulseSoundBackend : public SoundBackend {
public:
    PulseSoundBackend();
    ~PulseSoundBackend() override;
    PulseSoundBackend(const PulseSoundBackend &) = delete;
    PulseSoundBackend &operator=(const PulseSoundBackend &) = delete;

    void play(const SoundChain &chain) override;

private:
    void serve();
    std::optional<SoundChain> nextRequest();
    bool hasNews();
    void playFirstPlayable(const SoundChain &chain, const SoundTheme &theme);
    std::unique_ptr<SoundFile> openCandidate(const SoundCandidate &candidate, const SoundTheme &theme) const;
    bool connect(std::unique_ptr<PulseConnection> &connection);

    PulseLoop loop;
    std::mutex mutex;
    std::optional<SoundChain> pending; // guarded by mutex
    bool stopping = false;             // guarded by mutex
    std::thread worker;
};
