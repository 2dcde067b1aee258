#include "AudioCapture.h"
#include "TestSupport.h"
#include "sound/ModuleFile.h"
#include "sound/SoundModuleLoader.h"
#include "sound/SoundPlayer.h"

#include <QFile>
#include <QRegularExpression>
#include <pthread.h>
#include <sys/resource.h>

namespace {
// A field of /proc/self/status, in bytes.
qint64 statusBytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// The stack every new thread gets, as the program set it.
qint64 threadStackBytes()
{
    pthread_attr_t attributes;
    size_t size = 0;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return qint64(size);
}

// The address space a process may take, as ulimit -v sets it, until the object goes.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(qint64 bytes)
    {
        getrlimit(RLIMIT_AS, &before);
        const rlimit limit{rlim_t(bytes), before.rlim_max};
        set = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &before); }
    bool isSet() const { return set; }

private:
    rlimit before{};
    bool set = false;
};

std::unique_ptr<SoundBackend> moduleBackend() { return loadSoundModule(ModuleFile(QStringLiteral(SOUND_MODULE_FILE))); }
} // namespace

// The sound path under a limit on the address space (ulimit -v): where it cannot start, one line says why
// and the bell sounds instead. The limits are set above what this process holds, by how much the sound
// path itself is found to need here.
class TestSoundMemoryLimit : public QObject {
    Q_OBJECT
private slots:
    // One sound played without a limit: the address space it takes, the sound server's buffers included,
    // and the module loaded for the rest. Its backend stays, and with it its thread's stack, which glibc
    // would otherwise keep for the next thread.
    void initTestCase()
    {
        server = std::make_unique<PulseServer>();
        QVERIFY(server->isRunning());
        const qint64 before = statusBytes("VmSize");
        measured = moduleBackend();
        const auto beeps = recordBeeps();
        measured->play(soundChainFor(QStringLiteral("SystemStart")));
        QVERIFY(QTest::qWaitFor([this] { return server->isPlaying(); }, AudioCapture::DeadlineMs));
        QCOMPARE(*beeps, 0);
        soundPathBytes = statusBytes("VmPeak") - before;
        QVERIFY2(soundPathBytes > 8 * threadStackBytes(), qPrintable(QString::number(soundPathBytes)));
    }

    void aSoundPathWithoutRoomRingsTheBell_data()
    {
        QTest::addColumn<double>("room");
        QTest::addColumn<qint64>("extra");
        QTest::addColumn<QString>("reason");
        // No room for the sound thread's stack.
        QTest::newRow("its thread") << 0.0 << threadStackBytes() / 2 << "the sound thread cannot start: .+";
        // The thread starts; the client library's own sound buffers, a fourth of it all here, do not fit.
        QTest::newRow("the client library's buffers")
            << 0.125 << threadStackBytes() << "the sound server's client cannot start: no memory for its sound buffers";
        // Those fit; the server's buffers that the connection maps too do not.
        QTest::newRow("the server's buffers")
            << 0.5 << threadStackBytes() << "the sound server's client broke off the connection: .+";
    }

    void aSoundPathWithoutRoomRingsTheBell()
    {
        QFETCH(double, room);
        QFETCH(qint64, extra);
        QFETCH(QString, reason);
        const auto beeps = recordBeeps();
        std::unique_ptr<SoundBackend> backend;
        bool limited = false;
        bool rang = false;
        const QByteArray errors = standardErrorDuring([&] {
            const AddressSpaceLimit limit(statusBytes("VmSize") + qint64(room * double(soundPathBytes)) + extra);
            limited = limit.isSet();
            backend = moduleBackend();
            backend->play(soundChainFor(QStringLiteral("SystemStart")));
            rang = QTest::qWaitFor([&] { return *beeps > 0; }, OutcomeDeadline);
        });
        QVERIFY(limited);
        QVERIFY(rang);
        QCOMPARE(*beeps, 1);
        // Among the client library's own words, if it has any.
        const QRegularExpression line("^orvandel-timer: sounds fall back to the bell: " + reason + "$",
                                      QRegularExpression::MultilineOption);
        QVERIFY2(line.match(QString::fromLocal8Bit(errors)).hasMatch(), errors.constData());
    }

private:
    std::unique_ptr<PulseServer> server;
    std::unique_ptr<SoundBackend> measured;
    qint64 soundPathBytes = 0;
};

ORVANDEL_TEST_MAIN(TestSoundMemoryLimit)
#include "test_SoundMemoryLimit.moc"
