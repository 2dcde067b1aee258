#include "AudioCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cmath>
#include <csignal>
#include <sys/prctl.h>

namespace {
constexpr double WindowSeconds = 0.02;
constexpr double HeardLoudness = 0.003;
// A WAV header and some 10 ms of the sink's samples.
constexpr qint64 RecordingStartedBytes = 2048;
} // namespace

PulseServer::PulseServer()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
    // The server would otherwise launch a session bus of its own where none is set, which outlives it.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Should the test die, the server goes with it.
    server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    start();
    qputenv("PULSE_SERVER", address().toUtf8());
}

PulseServer::~PulseServer() { stop(); }

bool PulseServer::start()
{
    const QString socket = folder.filePath(QStringLiteral("native"));
    // A killed server leaves its socket behind.
    QFile::remove(socket);
    server.start(QStringLiteral("pulseaudio"),
                 {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                  QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error"),
                  // Without norewinds the monitor does not follow the sink in real time.
                  QStringLiteral("--load=module-null-sink sink_name=nullsink norewinds=1"),
                  QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    running = false;
    if (!server.waitForStarted(5000))
        return false;
    for (int i = 0; i < 100 && !QFileInfo::exists(socket); ++i)
        QTest::qWait(50);
    running = QFileInfo::exists(socket);
    return running;
}

void PulseServer::stop()
{
    if (server.state() == QProcess::NotRunning)
        return;
    thaw();
    server.terminate();
    if (!server.waitForFinished(5000))
        server.kill();
    server.waitForFinished(2000);
}

void PulseServer::freeze() { ::kill(pid_t(server.processId()), SIGSTOP); }

void PulseServer::thaw() { ::kill(pid_t(server.processId()), SIGCONT); }

void PulseServer::kill()
{
    server.kill();
    server.waitForFinished(2000);
    running = false;
}

QString PulseServer::address() const { return QStringLiteral("unix:") + folder.filePath(QStringLiteral("native")); }

AudioCapture::AudioCapture(const PulseServer &server) : server(server) {}

bool AudioCapture::start()
{
    const QString file = folder.filePath(QStringLiteral("capture.wav"));
    recorder.start(QStringLiteral("parecord"),
                   {QStringLiteral("--server=") + server.address(), QStringLiteral("--device=nullsink.monitor"),
                    QStringLiteral("--file-format=wav"), QStringLiteral("--latency-msec=20"), file});
    clock.start();
    if (!recorder.waitForStarted(5000))
        return false;
    // The recorder connects and opens its stream a while after it starts; once the file holds more than
    // its header, the samples flow.
    return QTest::qWaitFor([&file] { return QFileInfo(file).size() > RecordingStartedBytes; }, 5000);
}

void AudioCapture::stop()
{
    const double stopped = now();
    recorder.terminate();
    recorder.waitForFinished(5000);
    // One sample stream at a fixed rate is easy to read; sox converts whatever the recorder wrote.
    const QString raw = folder.filePath(QStringLiteral("capture.raw"));
    QProcess::execute(QStringLiteral("sox"),
                      {folder.filePath(QStringLiteral("capture.wav")), QStringLiteral("-t"), QStringLiteral("raw"),
                       QStringLiteral("-r"), QString::number(Rate), QStringLiteral("-c"), QStringLiteral("1"),
                       QStringLiteral("-e"), QStringLiteral("signed-integer"), QStringLiteral("-b"),
                       QStringLiteral("16"), QStringLiteral("-D"), raw});
    QFile file(raw);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        samples.resize(data.size() / 2);
        memcpy(samples.data(), data.constData(), samples.size() * 2);
    }
    // The recording starts a little after the recorder does; its end marks when it stopped.
    streamStart = stopped - double(samples.size()) / Rate;
}

int AudioCapture::sampleAt(double seconds) const
{
    return std::clamp(int((seconds - streamStart) * Rate), 0, int(samples.size()));
}

double AudioCapture::loudness(double from, double to) const
{
    const int first = sampleAt(from), last = sampleAt(to);
    if (last <= first)
        return 0;
    double sum = 0;
    for (int i = first; i < last; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / (last - first)) / 32768.0;
}

double AudioCapture::firstSoundAfter(double from) const
{
    const double end = streamStart + double(samples.size()) / Rate;
    for (double t = std::max(from, streamStart); t < end; t += WindowSeconds) {
        if (loudness(t, t + WindowSeconds) > HeardLoudness)
            return t;
    }
    return -1;
}

double AudioCapture::lastSound() const
{
    const double end = streamStart + double(samples.size()) / Rate;
    for (double t = end - WindowSeconds; t >= streamStart; t -= WindowSeconds) {
        if (loudness(t, t + WindowSeconds) > HeardLoudness)
            return t + WindowSeconds;
    }
    return -1;
}

double AudioCapture::frequency(double from, double to) const
{
    // Only the windows in which something sounds count, so that pauses between beeps do not.
    int crossings = 0;
    double heard = 0;
    for (double t = from; t + WindowSeconds <= to; t += WindowSeconds) {
        if (loudness(t, t + WindowSeconds) <= HeardLoudness)
            continue;
        heard += WindowSeconds;
        for (int i = sampleAt(t) + 1; i < sampleAt(t + WindowSeconds); ++i)
            crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    }
    return heard > 0 ? crossings / 2.0 / heard : 0;
}
