#include "sound/PulseSoundBackend.h"

#include "sound/PulseConnection.h"
#include "sound/PulsePlayback.h"
#include "sound/SoundFile.h"
#include "sound/SoundTheme.h"

#include <csignal>
#include <pthread.h>

namespace {
// How long the server may take to accept a connection, and then to start a sound.
constexpr std::chrono::milliseconds ConnectTimeout{1500};
constexpr std::chrono::milliseconds StartTimeout{1500};
// How long the end of the program waits for the sound thread; it cuts off its sound at once unless it
// is caught in a call that cannot be cut short.
constexpr std::chrono::milliseconds StopTimeout{250};

// A server that dies while being written to must not take the program with it.
void ignoreBrokenPipesInThisThread()
{
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}
} // namespace

PulseSoundBackend::PulseSoundBackend(SoundPathFailure onFailure)
    : worker(std::make_shared<SoundWorker>(std::move(onFailure))), thread([worker = worker] { worker->serve(); })
{
}

PulseSoundBackend::~PulseSoundBackend()
{
    worker->stop();
    if (worker->waitUntilEnded(StopTimeout))
        thread.join();
    else
        thread.detach(); // the thread holds its own share of the worker
}

void PulseSoundBackend::play(const SoundChain &chain) { worker->request(chain); }

void SoundWorker::request(const SoundChain &chain)
{
    {
        const std::lock_guard lock(mutex);
        pending = chain;
    }
    loop.wakeUp();
}

void SoundWorker::stop()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    loop.wakeUp();
}

bool SoundWorker::waitUntilEnded(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex);
    return endedChanged.wait_for(lock, timeout, [this] { return ended; });
}

void SoundWorker::serve()
{
    ignoreBrokenPipesInThisThread();
    {
        // The theme's folders are read here, not at start-up, which needs no sound.
        const SoundTheme theme(xdgDataFolders());
        while (const auto chain = nextRequest())
            playOrSayWhyNot(*chain, theme);
    }
    const std::lock_guard lock(mutex);
    ended = true;
    endedChanged.notify_all();
}

// Waits for a request; nothing once the backend is going away.
std::optional<SoundChain> SoundWorker::nextRequest()
{
    loop.runUntil([this] { return hasNews(); });
    const std::lock_guard lock(mutex);
    if (stopping)
        return std::nullopt;
    return std::exchange(pending, std::nullopt);
}

// A new request or the end of the backend: either ends what the thread is doing.
bool SoundWorker::hasNews()
{
    const std::lock_guard lock(mutex);
    return pending || stopping;
}

// Memory that runs out on the way ends the request, not the program.
void SoundWorker::playOrSayWhyNot(const SoundChain &chain, const SoundTheme &theme)
{
    try {
        playFirstPlayable(chain, theme);
    } catch (const std::exception &error) {
        onFailure(QStringLiteral("a sound cannot start: ") + QString::fromLocal8Bit(error.what()));
    }
}

void SoundWorker::playFirstPlayable(const SoundChain &chain, const SoundTheme &theme)
{
    const auto interrupted = [this] { return hasNews(); };
    std::unique_ptr<PulseConnection> connection;
    for (const SoundCandidate &candidate : chain) {
        const auto file = openCandidate(candidate, theme);
        if (!file)
            continue;
        if (!connect(connection))
            return;
        PulsePlayback playback(*connection, *file);
        if (playback.run(StartTimeout, interrupted) != PulsePlayback::Outcome::CouldNotStart)
            return;
    }
}

std::unique_ptr<SoundFile> SoundWorker::openCandidate(const SoundCandidate &candidate, const SoundTheme &theme) const
{
    if (candidate.kind == SoundCandidate::Kind::File)
        return SoundFile::openWav(candidate.name);
    const QString path = theme.find(candidate.name);
    return path.isEmpty() ? nullptr : SoundFile::openThemeSound(path);
}

// Connects once for the request; a server that is not there or does not answer ends the request.
bool SoundWorker::connect(std::unique_ptr<PulseConnection> &connection)
{
    if (connection)
        return connection->isUp();
    connection = std::make_unique<PulseConnection>(loop);
    if (!connection->context()) {
        // The client library gives no reason; the one it can fail for is the memory of its sound buffers.
        onFailure(QStringLiteral("the sound server's client cannot start: no memory for its sound buffers"));
        return false;
    }
    if (connection->open(ConnectTimeout, [this] { return hasNews(); }))
        return true;
    if (const QString fault = connection->clientFault(); !fault.isEmpty())
        onFailure(QStringLiteral("the sound server's client broke off the connection: ") + fault);
    return false;
}
