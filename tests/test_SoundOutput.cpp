#include "AudioCapture.h"
#include "TestSupport.h"
#include "app/Startup.h"
#include "forms/Unit_Main.h"
#include "forms/Unit_Set.h"
#include "platform/CanberraBackend.h"
#include "platform/ProgramFolder.h"
#include "platform/SoundPlayer.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

namespace {
// A mono 16-bit WAV of a steady tone.
void writeTone(const QString &path, double hertz, double seconds)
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
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(header + data);
}

void waitSeconds(double seconds) { QTest::qWait(int(seconds * 1000)); }

// A fresh connection to the sound service, so that what one test changes in its environment is read anew.
void useRealSound() { installSoundBackend(std::make_unique<CanberraBackend>()); }
} // namespace

// Real sound through libcanberra into a private PulseAudio null sink, recorded from its monitor.
class TestSoundOutput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const char *tool : {"pulseaudio", "parecord", "sox"}) {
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
        destroyForms();
        for (const char *name : {"tone.wav", "broken.wav"})
            QFile::remove(programFolder() + QString::fromLatin1(name));
    }

    void cleanupTestCase() { server.reset(); }

    // Nothing sounds while the count runs; the alarm starts as the notice opens and plays on under it.
    void expirySoundsWithTheNotice()
    {
        createForms();
        frmMain->SecondsLeft = 2;
        capture->start();
        waitSeconds(0.5);
        const double pressed = capture->now();
        QTest::mouseClick(frmMain->btnSend, Qt::LeftButton);
        double noticeOpened = -1;
        const auto boxes = boxesDuring([&] {
            respondToModals([] { QTRY_VERIFY_WITH_TIMEOUT(frmMain->Timer.interval() == 0, 5000); },
                            [&](QWidget *box) {
                                noticeOpened = capture->now();
                                waitSeconds(1.5);
                                qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
                            });
        });
        Q_UNUSED(boxes);
        capture->stop();

        QVERIFY(noticeOpened > pressed + 1.5);
        QCOMPARE(capture->loudness(0, noticeOpened - 0.3), 0.0);
        const double heard = capture->firstSoundAfter(0);
        QVERIFY2(heard > noticeOpened - 0.25 && heard < noticeOpened + 0.5,
                 qPrintable(QStringLiteral("sound at %1 s, notice at %2 s").arg(heard).arg(noticeOpened)));
    }

    // A WAV from the program's folder, picked in the dialog and previewed.
    void previewPlaysWavFromProgramFolder()
    {
        writeTone(programFolder() + QStringLiteral("tone.wav"), 440, 1.0);
        createForms();
        capture->start();
        waitSeconds(0.3);
        double played = -1;
        respondToModals([] { frmSet->exec(); },
                        [&](QWidget *) {
                            frmSet->cmbSound->setFocus();
                            QTest::keyClick(frmSet->cmbSound, Qt::Key_End);
                            QCOMPARE(frmSet->cmbSound->currentText(), QStringLiteral("*tone.wav"));
                            played = capture->now();
                            QTest::mouseClick(frmSet->btnPlay, Qt::LeftButton);
                            waitSeconds(1.4);
                            frmSet->close();
                        });
        capture->stop();

        const double heard = capture->firstSoundAfter(0);
        QVERIFY(heard > played - 0.25 && heard < played + 0.5);
        QVERIFY(std::abs(capture->frequency(heard, heard + 0.8) - 440) < 20);
    }

    // A new sound cuts off the one still playing.
    void secondPlayCutsOffFirst()
    {
        writeTone(QStringLiteral("long.wav"), 440, 4.0);
        writeTone(QStringLiteral("short.wav"), 880, 0.3);
        capture->start();
        waitSeconds(0.3);
        playSound(QStringLiteral("long.wav"));
        waitSeconds(0.8);
        const double second = capture->now();
        playSound(QStringLiteral("short.wav"));
        waitSeconds(2.0);
        capture->stop();

        QVERIFY(std::abs(capture->frequency(second - 0.6, second - 0.1) - 440) < 20);
        const double end = capture->lastSound();
        QVERIFY2(end > second && end < second + 0.9, qPrintable(QStringLiteral("sound until %1 s").arg(end)));
        QVERIFY(std::abs(capture->frequency(end - 0.25, end) - 880) < 40);
    }

    // A WAV that cannot be decoded gives the default sound, as a missing one does.
    void undecodableWavGivesDefaultSound()
    {
        QFile broken(QStringLiteral("broken.wav"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4000, '\x5a'));
        broken.close();
        capture->start();
        waitSeconds(0.3);
        playSound(QStringLiteral("broken.wav"));
        waitSeconds(1.2);
        capture->stop();
        QVERIFY(capture->firstSoundAfter(0) > 0);
    }

    // The alarm that sounds where the sound theme has nothing: a real, playable WAV.
    void bundledAlarmPlays()
    {
        QVERIFY(QFile::copy(QStringLiteral(BUNDLED_ALARM_WAV), QStringLiteral("alarm.wav")));
        capture->start();
        waitSeconds(0.3);
        playSound(QStringLiteral("alarm.wav"));
        waitSeconds(1.2);
        capture->stop();
        const double heard = capture->firstSoundAfter(0);
        QVERIFY(heard > 0);
        QVERIFY(std::abs(capture->frequency(heard, heard + 1.0) - 1760) < 60);
    }

    // With the sound service gone the count still ends with its notice.
    void withoutSoundServerTheTimerGoesOn()
    {
        const QByteArray address = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:/nonexistent/native");
        useRealSound();
        createForms();
        frmMain->SecondsLeft = 1;
        QCOMPARE(noticesDuring([] { QTest::mouseClick(frmMain->btnSend, Qt::LeftButton); }), QStringList());
        QCOMPARE(noticesDuring([] { frmMain->TimerTimer(); }), QStringList{QStringLiteral("時間です。")});
        qputenv("PULSE_SERVER", address);
    }

private:
    std::unique_ptr<PulseServer> server;
    std::unique_ptr<AudioCapture> capture;
    std::unique_ptr<QTemporaryDir> folder;
};

ORVANDEL_TEST_MAIN(TestSoundOutput)
#include "test_SoundOutput.moc"
