#include "TestSupport.h"
#include "platform/ProgramFolder.h"
#include "sound/SoundModule.h"
#include "sound/SoundModuleLoader.h"
#include "sound/SoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Whether a library whose file name contains `name` is mapped into this process.
bool isMapped(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

QString moduleBesideProgram() { return programFolder() + QString::fromLatin1(SoundModuleFile); }

bool putModuleBesideProgram()
{
    return QDir().mkpath(QFileInfo(moduleBesideProgram()).path()) &&
           QFile::copy(QStringLiteral(SOUND_MODULE_FILE), moduleBesideProgram());
}
} // namespace

// Runs in declaration order: a loaded module stays loaded.
class TestSoundModuleLoader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No sound server to reach: the module's backend gives up on its own, quietly.
        qputenv("PULSE_SERVER", "unix:/nonexistent/orvandel-test-socket");
        QFile::remove(moduleBesideProgram());
    }

    void nothingOfTheSoundServerIsMappedBeforeTheFirstSound()
    {
        QVERIFY(!isMapped("libpulse"));
        QVERIFY(!isMapped("libsndfile"));
    }

    void aMissingModuleLeavesTheBell()
    {
        const auto beeps = recordBeeps();
        const std::unique_ptr<SoundBackend> backend = loadSoundModule();
        QVERIFY(backend);
        backend->play(soundChainFor(QStringLiteral("SystemStart")));
        backend->play(soundChainFor(QStringLiteral("alarm.wav")));
        QCOMPARE(*beeps, 2);
        QVERIFY(!isMapped("libpulse"));
    }

    void theModuleBesideTheProgramPlaysThroughTheSoundServer()
    {
        QVERIFY(putModuleBesideProgram());
        const auto beeps = recordBeeps();
        {
            const std::unique_ptr<SoundBackend> backend = loadSoundModule();
            QVERIFY(backend);
            QVERIFY(isMapped("orvandel-timer-sound.so"));
            QVERIFY(isMapped("libpulse"));
            backend->play(soundChainFor(QStringLiteral("SystemStart")));
        }
        QCOMPARE(*beeps, 0);
    }

    void cleanupTestCase() { QFile::remove(moduleBesideProgram()); }
};

ORVANDEL_TEST_MAIN(TestSoundModuleLoader)
#include "test_SoundModuleLoader.moc"
