#pragma once

#include "sound/PulseLoop.h"
#include "sound/SoundBackend.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class PulseConnection;
class SoundFile;
class SoundTheme;

// The sound thread's work: it takes the newest request, cuts off the sound that still plays, and gives
// up on a server that does not answer within a bounded time; each request connects anew, so a restarted
// server is found again. A request that the sound path cannot serve at all is told to `onFailure`.
class SoundWorker {
public:
    explicit SoundWorker(SoundPathFailure onFailure) : onFailure(std::move(onFailure)) {}

    // From the program's thread.
    void request(const SoundChain &chain);
    void stop();
    // Whether the thread has left serve() within `timeout`.
    bool waitUntilEnded(std::chrono::milliseconds timeout);

    // The thread's body: serves requests until stop().
    void serve();

private:
    std::optional<SoundChain> nextRequest();
    void playOrSayWhyNot(const SoundChain &chain, const SoundTheme &theme);
    bool hasNews();
    void playFirstPlayable(const SoundChain &chain, const SoundTheme &theme);
    std::unique_ptr<SoundFile> openCandidate(const SoundCandidate &candidate, const SoundTheme &theme) const;
    bool connect(std::unique_ptr<PulseConnection> &connection);

    const SoundPathFailure onFailure;
    PulseLoop loop;
    std::mutex mutex;
    std::condition_variable endedChanged;
    std::optional<SoundChain> pending; // guarded by mutex
    bool stopping = false;             // guarded by mutex
    bool ended = false;                // guarded by mutex
};

// Plays through the desktop's sound server (PulseAudio, or PipeWire serving the same protocol) from a
// thread of its own, so that no server, a slow, frozen or restarting one never holds up the windows.
// Going away never waits long for the thread: one caught in a call that cannot be cut short (a host name
// lookup that does not end) is left to finish alone, with the work it still uses. Throws where its thread
// cannot start.
class PulseSoundBackend : public SoundBackend {
public:
    explicit PulseSoundBackend(SoundPathFailure onFailure);
    ~PulseSoundBackend() override;
    PulseSoundBackend(const PulseSoundBackend &) = delete;
    PulseSoundBackend &operator=(const PulseSoundBackend &) = delete;

    void play(const SoundChain &chain) override;

private:
    std::shared_ptr<SoundWorker> worker;
    std::thread thread;
};
