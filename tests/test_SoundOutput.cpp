#include "AudioCapture.h"
#include "TestSupport.h"
#include "app/Startup.h"
#include "forms/Unit_Main.h"
#include "forms/Unit_Set.h"
#include "platform/ProgramFolder.h"
#include "rules/tests/WavFiles.h"
#include "sound/PulseSoundBackend.h"
#include "sound/SoundPlayer.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A mono 16-bit WAV of a steady tone.
QByteArray tone(double hertz, double seconds)
{
    constexpr int rate = 22050;
    const int count = int(rate * seconds);
    QByteArray data;
    for (int i = 0; i < count; ++i) {
        const auto sample = qint16(12000 * std::sin(2 * M_PI * hertz * i / rate));
        data.append(reinterpret_cast<const char *>(&sample), 2);
    }
    QByteArray header("RIFF");
    const auto put32 = [&](quint32 v) { header.append(reinterpret_cast<const char *>(&v), 4); };
    const auto put16 = [&](quint16 v) { header.append(reinterpret_cast<const char *>(&v), 2); };
    put32(36 + data.size());
    header.append("WAVEfmt ");
    put32(16), put16(1), put16(1), put32(rate), put32(rate * 2), put16(2), put16(16);
    header.append("data");
    put32(data.size());
    return header + data;
}

void writeTone(const QString &path, double hertz, double seconds)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(tone(hertz, seconds));
}

// The recording's pitch over [from, to) is `hertz`, within what a recorder on a loaded machine keeps to.
void verifyPitch(const AudioCapture &capture, double from, double to, double hertz)
{
    const double found = capture.frequency(from, to);
    QVERIFY2(std::abs(found - hertz) < hertz * 0.08,
             qPrintable(QStringLiteral("%1 Hz instead of %2 Hz at %3 s").arg(found).arg(hertz).arg(from)));
}

// A fresh player, so that what one test did to its sound server does not carry over.
// The sound path has what it needs here: a failure of its own is a fault of the program.
void useRealSound()
{
    installSoundBackend(std::make_unique<PulseSoundBackend>(
        [](const QString &problem) { qFatal("the sound path failed: %s", qPrintable(problem)); }));
}

// The user's own freedesktop sound theme, in a data folder of its own, for as long as this lives; a player
// made meanwhile looks there first.
class UserSoundTheme {
public:
    UserSoundTheme() : previousData(qgetenv("XDG_DATA_HOME"))
    {
        QDir().mkpath(folder());
        qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
    }
    ~UserSoundTheme() { qputenv("XDG_DATA_HOME", previousData); }
    UserSoundTheme(const UserSoundTheme &) = delete;
    UserSoundTheme &operator=(const UserSoundTheme &) = delete;

    QString folder() const { return userData.filePath(QStringLiteral("sounds/freedesktop")); }

private:
    const QByteArray previousData;
    const QTemporaryDir userData;
};

// A sound server that takes connections and never answers: a listening socket nobody accepts on.
class SilentServer {
public:
    SilentServer()
    {
        const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("native")));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof address.sun_path - 1));
        descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(descriptor, 16))
            qFatal("no silent socket");
        qputenv("PULSE_SERVER", "unix:" + path);
    }
    ~SilentServer() { close(descriptor); }

private:
    QTemporaryDir folder;
    int descriptor;
};

// When each title of one count showed, in seconds since the start was pressed.
struct CountTimes {
    QList<double> ticks; // "2.exe", "1.exe", "0.exe"
    double expired = -1; // the title of the expiry
    double notice = -1;  // the notice of the expiry is up
};

// Runs a count of `seconds` on the real timer. `atFirstTick` runs inside the first tick, as a press of the
// preview would; `withNotice` while the notice is open, which is then answered.
CountTimes runCount(int seconds, const std::function<void()> &atFirstTick = {},
                    const std::function<void()> &withNotice = {})
{
    CountTimes times;
    QElapsedTimer clock;
    const auto titles = QObject::connect(frmMain, &QWidget::windowTitleChanged, [&](const QString &title) {
        const double now = clock.elapsed() / 1000.0;
        if (title == shownTexts::expiredTitle())
            times.expired = now;
        else
            times.ticks.append(now);
        if (times.ticks.size() == 1 && atFirstTick)
            atFirstTick();
    });
    frmMain->SecondsLeft = seconds;
    clock.start();
    QTest::mouseClick(frmMain->btnSend, Qt::LeftButton);
    respondToModals([&] { QTRY_VERIFY_WITH_TIMEOUT(frmMain->Timer.interval() == 0, (seconds + 5) * 1000); },
                    [&](QWidget *box) {
                        times.notice = clock.elapsed() / 1000.0;
                        if (withNotice)
                            withNotice();
                        qobject_cast<MessageBox *>(box)->okButton()->click();
                    });
    QObject::disconnect(titles);
    return times;
}

// Every tick came within a tolerance of its second, and the notice within 100 ms of the expiring tick.
void verifyOnTime(const CountTimes &times, int seconds)
{
    QCOMPARE(times.ticks.size(), seconds);
    for (int i = 0; i < seconds; ++i)
        QVERIFY2(std::abs(times.ticks[i] - (i + 1)) < 0.15,
                 qPrintable(QStringLiteral("tick %1 at %2 s").arg(i + 1).arg(times.ticks[i])));
    QVERIFY(times.expired >= times.ticks.last());
    QVERIFY2(times.notice >= times.expired && times.notice - times.expired < 0.1,
             qPrintable(QStringLiteral("expired at %1 s, notice at %2 s").arg(times.expired).arg(times.notice)));
}
} // namespace

// Real sound into a private PulseAudio null sink, recorded from its monitor; and the faults of a user's sound
// server, under which the count keeps its time and the notice its moment.
class TestSoundOutput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const char *tool : {"pulseaudio", "parec", "pactl", "sox"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("the sound server or its tools are not installed");
        }
        server = std::make_unique<PulseServer>();
        QVERIFY2(server->isRunning(), "the private sound server did not start");
    }

    void init()
    {
        useRealSound();
        capture = std::make_unique<AudioCapture>(*server);
        folder = enterScratchFolder(true);
    }

    void cleanup()
    {
        qputenv("PULSE_SERVER", server->address().toUtf8());
        if (!server->isRunning())
            server->start();
        destroyForms();
        QFile::remove(programFolder() + QStringLiteral("tone.wav"));
    }

    void cleanupTestCase() { server.reset(); }

    // Nothing sounds while the count runs; the alarm starts as the notice opens and plays on under it.
    void expirySoundsWithTheNotice()
    {
        createForms();
        frmMain->SecondsLeft = 2;
        QVERIFY(capture->start());
        const double pressed = capture->now();
        QTest::mouseClick(frmMain->btnSend, Qt::LeftButton);
        double noticeOpened = -1;
        std::optional<double> heard;
        respondToModals([] { QTRY_VERIFY_WITH_TIMEOUT(frmMain->Timer.interval() == 0, 5000); },
                        [&](QWidget *box) {
                            noticeOpened = capture->now();
                            heard = capture->waitForSound(0);
                            qobject_cast<MessageBox *>(box)->okButton()->click();
                        });
        capture->stop();

        QVERIFY(noticeOpened > pressed + 1.5);
        QVERIFY2(heard, "no alarm while the notice was open");
        QCOMPARE(capture->loudness(0, noticeOpened - 0.3), 0.0);
        QVERIFY2(*heard > noticeOpened - 0.25 && *heard < noticeOpened + 0.5,
                 qPrintable(QStringLiteral("sound at %1 s, notice at %2 s").arg(*heard).arg(noticeOpened)));
    }

    void previewPlaysWavFromProgramFolder_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("entry");
        QTest::newRow("UTF-8") << QByteArray("tone.wav") << QStringLiteral("*tone.wav");
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.wav") << QStringLiteral("*caf\uFFFD.wav");
        QTest::newRow("cut sequence") << QByteArray("\xe9\x9f.wav") << QStringLiteral("*\uFFFD\uFFFD.wav");
    }

    // A WAV from the program's folder, picked in the dialog and previewed; a name that is no UTF-8 shows
    // replacement characters and plays all the same.
    void previewPlaysWavFromProgramFolder()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, entry);
        RawNamedFiles files;
        QVERIFY(!files.create(programFolder(), name, tone(440, 1.0)).isEmpty());
        createForms();
        QVERIFY(capture->start());
        double played = -1;
        std::optional<double> heard;
        respondToModals([] { frmSet->exec(); },
                        [&](QWidget *) {
                            frmSet->cmbSound->setFocus();
                            QTest::keyClick(frmSet->cmbSound, Qt::Key_End);
                            QCOMPARE(frmSet->cmbSound->currentText(), entry);
                            played = capture->now();
                            QTest::mouseClick(frmSet->btnPlay, Qt::LeftButton);
                            heard = capture->waitForSound(0);
                            if (heard)
                                QVERIFY(capture->waitUntilRecorded(*heard + 0.8));
                            frmSet->close();
                        });
        capture->stop();

        QVERIFY(heard);
        // Heard after the click: the preview's sound. How soon is for the benchmarks; a busy machine or the
        // sanitizer build may take its time.
        QVERIFY(*heard > played - 0.25);
        verifyPitch(*capture, *heard, *heard + 0.8, 440);
    }

    // A new sound cuts off the one still playing.
    void secondPlayCutsOffFirst()
    {
        writeTone(QStringLiteral("long.wav"), 440, 4.0);
        writeTone(QStringLiteral("short.wav"), 880, 0.3);
        QVERIFY(capture->start());
        playSound(QStringLiteral("long.wav"));
        const std::optional<double> first = capture->waitForSound(0);
        QVERIFY(first);
        QVERIFY(capture->waitUntilRecorded(*first + 0.7));
        const double second = capture->now();
        playSound(QStringLiteral("short.wav"));
        // The long sound would go on for seconds; cut off, the short one ends well within this span.
        QVERIFY(capture->waitUntilRecorded(second + 1.5));
        capture->stop();

        verifyPitch(*capture, second - 0.6, second - 0.1, 440);
        const std::optional<double> end = capture->lastSound();
        QVERIFY(end);
        QVERIFY2(*end > second && *end < second + 0.9, qPrintable(QStringLiteral("sound until %1 s").arg(*end)));
        verifyPitch(*capture, *end - 0.25, *end, 880);
    }

    // Every WAV encoding Windows plays, made by sox as a tone of a known pitch, previewed and found in the
    // recording at that pitch.
    void everyWindowsEncodingPlays_data()
    {
        QTest::addColumn<QStringList>("format");
        QTest::addColumn<double>("hertz");
        const auto row = [](const char *name, const char *format, double hertz) {
            QTest::newRow(name) << QString::fromLatin1(format).split(u' ') << hertz;
        };
        row("PCM 8-bit, 8 kHz mono", "-r 8000 -c 1 -e unsigned-integer -b 8", 440);
        row("PCM 16-bit, 44.1 kHz stereo", "-r 44100 -c 2 -e signed-integer -b 16", 550);
        row("PCM 24-bit, 48 kHz", "-r 48000 -c 2 -e signed-integer -b 24", 660);
        row("PCM 32-bit, 96 kHz", "-r 96000 -c 1 -e signed-integer -b 32", 770);
        row("float 32-bit", "-r 44100 -c 2 -e floating-point -b 32", 880);
        row("float 64-bit", "-r 22050 -c 1 -e floating-point -b 64", 990);
        row("IMA ADPCM", "-r 22050 -c 1 -e ima-adpcm", 500);
        row("MS ADPCM", "-r 22050 -c 2 -e ms-adpcm", 600);
        row("u-law", "-r 8000 -c 1 -e u-law", 700);
        row("A-law", "-r 8000 -c 1 -e a-law", 800);
        row("extensible, 6 channels", "-r 48000 -c 6 -e signed-integer -b 16", 900);
        row("extensible, 8 channels at 192 kHz", "-r 192000 -c 8 -e signed-integer -b 24", 1000);
    }

    void everyWindowsEncodingPlays()
    {
        QFETCH(QStringList, format);
        QFETCH(double, hertz);
        QCOMPARE(QProcess::execute(QStringLiteral("sox"), QStringList{"-n"} + format +
                                                              QStringList{"tone.wav", "synth", "0.8", "sine",
                                                                          QString::number(hertz), "vol", "0.5"}),
                 0);
        QVERIFY(capture->start());
        const double played = capture->now();
        playSound(QStringLiteral("tone.wav"));
        const std::optional<double> heard = capture->waitForSound(0);
        QVERIFY(heard);
        QVERIFY(capture->waitUntilRecorded(*heard + 0.7));
        capture->stop();
        // Heard after the call, at the tone's pitch: this file's sound, however long decoding took.
        QVERIFY2(*heard > played - 0.05, qPrintable(QString::number(*heard - played)));
        verifyPitch(*capture, *heard, *heard + 0.7, hertz);
    }

    // A "WAV" that cannot be played gives the default sound, as a missing one does; a pipe, which would block
    // whoever opens it, holds nothing up either.
    void unplayableWavGivesDefaultSound_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("header without samples") << "header";
        QTest::newRow("folder") << "folder";
        QTest::newRow("pipe") << "pipe";
    }

    void unplayableWavGivesDefaultSound()
    {
        QFETCH(QString, kind);
        const QString name = QStringLiteral("odd.wav");
        if (kind == QStringLiteral("folder"))
            QVERIFY(QDir().mkdir(name));
        else if (kind == QStringLiteral("pipe"))
            QCOMPARE(mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        else {
            writeTone(name, 440, 0);
            QFile file(name);
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (kind != QStringLiteral("header"))
                file.resize(kind == QStringLiteral("empty") ? 0 : 4000);
            if (kind == QStringLiteral("garbage"))
                file.write(QByteArray(4000, '\x5a'));
        }
        QVERIFY(capture->start());
        playSound(name);
        QVERIFY(capture->waitForSound(0));
        capture->stop();
    }

    // The table of WAV shapes both programs are held to: each plays its tone, or is refused for the default
    // sound, here a bell of another pitch in the user's theme. libsndfile on its own refuses some that
    // play (a data chunk before the format) and plays some that are refused (A-law in the extensible form).
    void eachWavShapePlaysAsTheRuleSays_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("plays");
        for (const wavfiles::Shape &shape : wavfiles::shapes())
            QTest::newRow(shape.name.c_str())
                << QByteArray(reinterpret_cast<const char *>(shape.file.data()), qsizetype(shape.file.size()))
                << shape.rebuilt.has_value();
    }

    void eachWavShapePlaysAsTheRuleSays()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, plays);
        constexpr double bellHertz = 2 * wavfiles::ToneHertz;
        const UserSoundTheme theme;
        QVERIFY(QDir().mkpath(theme.folder() + QStringLiteral("/stereo")));
        QFile index(theme.folder() + QStringLiteral("/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Sound Theme]\nDirectories=stereo\n\n[stereo]\nOutputProfile=stereo\n");
        index.close();
        writeTone(theme.folder() + QStringLiteral("/stereo/bell-window-system.wav"), bellHertz, 1.0);
        useRealSound(); // a player that reads this theme
        QFile shape(QStringLiteral("shape.wav"));
        QVERIFY(shape.open(QIODevice::WriteOnly));
        shape.write(file);
        shape.close();
        QVERIFY(capture->start());
        playSound(shape.fileName());
        const std::optional<double> heard = capture->waitForSound(0);
        QVERIFY(heard);
        QVERIFY(capture->waitUntilRecorded(*heard + 0.6));
        capture->stop();
        verifyPitch(*capture, *heard, *heard + 0.6, plays ? wavfiles::ToneHertz : bellHertz);
    }

    // The alarm that sounds where the sound theme has nothing: a real, playable WAV.
    void bundledAlarmPlays()
    {
        QVERIFY(QFile::copy(QStringLiteral(BUNDLED_ALARM_WAV), QStringLiteral("alarm.wav")));
        QVERIFY(capture->start());
        playSound(QStringLiteral("alarm.wav"));
        const std::optional<double> heard = capture->waitForSound(0);
        QVERIFY(heard);
        QVERIFY(capture->waitUntilRecorded(*heard + 1.0));
        capture->stop();
        verifyPitch(*capture, *heard, *heard + 1.0, 1760);
    }

    // The count keeps time and the notice its moment whatever the server does; the preview pressed during
    // the count and the alarm go to the same server.
    void faultyServerHoldsNothingUp_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("no server") << "none";
        QTest::newRow("a socket that never answers") << "silent";
        QTest::newRow("server stopped during the count") << "stopped";
    }

    void faultyServerHoldsNothingUp()
    {
        QFETCH(QString, fault);
        std::unique_ptr<SilentServer> silent;
        if (fault == QStringLiteral("none"))
            qputenv("PULSE_SERVER", "unix:/nonexistent/native");
        else if (fault == QStringLiteral("silent"))
            silent = std::make_unique<SilentServer>();
        createForms();
        const auto preview = [&] {
            if (fault == QStringLiteral("stopped"))
                server->freeze();
            playSound(frmMain->SoundName);
        };
        verifyOnTime(runCount(3, preview), 3);
        server->thaw();
    }

    // Once the server is back, the next sound is heard: after it was stopped and went on, after it was
    // killed in the middle of the alarm and started again, and after a clean restart while idle.
    void soundsAgainWhenTheServerIsBack_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("stopped and continued") << "stopped";
        QTest::newRow("killed during the alarm") << "killed";
        QTest::newRow("restarted while idle") << "restarted";
    }

    void soundsAgainWhenTheServerIsBack()
    {
        QFETCH(QString, fault);
        // The settings dialog makes the program's folder the current one.
        writeTone(programFolder() + QStringLiteral("tone.wav"), 660, 3.0);
        createForms();
        frmMain->SoundName = QStringLiteral("tone.wav");
        if (fault == QStringLiteral("stopped")) {
            server->freeze();
            verifyOnTime(runCount(1), 1);
            // Meant to outlast the player's wait for the frozen server, so that the next sound connects
            // anew. Should a busy machine make the player wait longer, the thawed server answers that
            // wait instead, and the next sound must be heard all the same.
            QTest::qWait(2000);
            server->thaw();
        } else if (fault == QStringLiteral("killed")) {
            const auto killWhilePlaying = [&] {
                QVERIFY(QTest::qWaitFor([&] { return server->isPlaying(); }, AudioCapture::DeadlineMs));
                server->kill();
            };
            verifyOnTime(runCount(1, {}, killWhilePlaying), 1);
        } else {
            playSound(frmMain->SoundName);
            QVERIFY(QTest::qWaitFor([&] { return server->isPlaying(); }, AudioCapture::DeadlineMs));
            QVERIFY(QTest::qWaitFor([&] { return !server->isPlaying(); }, AudioCapture::DeadlineMs));
        }
        if (fault != QStringLiteral("stopped")) {
            server->kill();
            QVERIFY(server->start());
        }
        capture = std::make_unique<AudioCapture>(*server);
        QVERIFY(capture->start());
        double noticeAt = -1;
        std::optional<double> heard;
        const CountTimes times = runCount(1, {}, [&] {
            noticeAt = capture->now();
            heard = capture->waitForSound(0);
            if (heard)
                QVERIFY(capture->waitUntilRecorded(*heard + 0.5));
        });
        capture->stop();
        verifyOnTime(times, 1);
        QVERIFY(heard);
        QVERIFY2(*heard > noticeAt - 0.25 && *heard < noticeAt + 0.5,
                 qPrintable(QStringLiteral("sound at %1 s, notice at %2 s").arg(*heard).arg(noticeAt)));
        verifyPitch(*capture, *heard, *heard + 0.5, 660);
    }

    // A sound theme whose index is a pipe or a giant file holds up no sound, WAV or alarm, and the player
    // that reads it goes away at once.
    void hostileThemeIndexSilencesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("300 MB") << "giant";
    }

    void hostileThemeIndexSilencesNothing()
    {
        QFETCH(QString, kind);
        const UserSoundTheme theme;
        const QByteArray index = QFile::encodeName(theme.folder() + QStringLiteral("/index.theme"));
        QFile giant(QFile::decodeName(index));
        if (kind == QStringLiteral("pipe"))
            QCOMPARE(mkfifo(index.constData(), 0600), 0);
        else
            QVERIFY(giant.open(QIODevice::WriteOnly) && giant.resize(300LL * 1024 * 1024)); // sparse: costs no disk
        useRealSound(); // a player that reads this theme
        writeTone(QStringLiteral("tone.wav"), 440, 0.6);
        QVERIFY(capture->start());
        const double previewed = capture->now();
        playSound(QStringLiteral("tone.wav"));
        const std::optional<double> heard = capture->waitForSound(0);
        // The alarm is told from the preview by the silence between them.
        QVERIFY(capture->waitForSoundEnd(0));
        const double alarmed = capture->now();
        playSound(QStringLiteral("SystemStart"));
        const std::optional<double> alarm = capture->waitForSound(alarmed - 0.05);
        capture->stop();
        QVERIFY(heard);
        QVERIFY2(*heard > previewed - 0.05 && *heard < previewed + 0.3,
                 qPrintable(QString::number(*heard - previewed)));
        QVERIFY(alarm);
        QVERIFY2(*alarm < alarmed + 0.4, qPrintable(QString::number(*alarm - alarmed)));
        QElapsedTimer ending;
        ending.start();
        installSoundBackend(nullptr);
        QVERIFY2(ending.elapsed() < 1000, qPrintable(QString::number(ending.elapsed())));
    }

private:
    std::unique_ptr<PulseServer> server;
    std::unique_ptr<AudioCapture> capture;
    std::unique_ptr<QTemporaryDir> folder;
};

ORVANDEL_TEST_MAIN(TestSoundOutput)
#include "test_SoundOutput.moc"
