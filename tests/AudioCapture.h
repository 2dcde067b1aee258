#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

// A private PulseAudio server with one null sink, started for the tests and stopped by its own PID.
// It tells clients of this process where it is through PULSE_SERVER.
class PulseServer {
public:
    PulseServer();
    ~PulseServer();
    bool isRunning() const { return running; }
    QString address() const;

    // Faults a user's server may have: frozen (SIGSTOP) and thawed, killed, started again.
    void freeze();
    void thaw();
    void kill();
    bool start();

private:
    void stop();

    QTemporaryDir folder;
    QProcess server;
    bool running = false;
};

// What the null sink played, as 8000 Hz mono samples, with times in seconds since start() was called.
class AudioCapture {
public:
    static constexpr int Rate = 8000;

    explicit AudioCapture(const PulseServer &server);
    // Starts the recorder and returns once samples are coming in, so that what plays next is heard; false
    // if they do not within a few seconds.
    [[nodiscard]] bool start();
    void stop();

    double now() const { return clock.elapsed() / 1000.0; }
    // Loudness (RMS, full scale 1) of the span [from, to), in seconds since start().
    double loudness(double from, double to) const;
    // The first moment at or after `from` at which sound is heard; negative if none.
    double firstSoundAfter(double from) const;
    // The last moment at which sound is heard; negative if none.
    double lastSound() const;
    // The main frequency of the span, from its zero crossings.
    double frequency(double from, double to) const;

private:
    int sampleAt(double seconds) const;

    const PulseServer &server;
    QTemporaryDir folder;
    QProcess recorder;
    QElapsedTimer clock;
    QVector<qint16> samples;
    double streamStart = 0;
};
