#include "TestSupport.h"
#include "app/Startup.h"
#include "forms/Unit_Main.h"
#include "platform/ProgramFolder.h"
#include "platform/QtText.h"
#include "rules/Texts.h"
#include "sound/ModuleFile.h"
#include "sound/SoundModule.h"
#include "sound/SoundModuleLoader.h"
#include "sound/SoundPlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <elf.h>
#include <sys/stat.h>

namespace {
// Whether a library whose file name contains `name` is mapped into this process.
bool isMapped(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // The kernel lists each mapped file with its path, so a part of the name is enough: "libpulse"
    // also matches a versioned libpulse.so.
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

QString moduleBesideProgram() { return programFolder() + QString::fromLatin1(SoundModuleFile); }

bool copyBesideProgram(const QString &file)
{
    // QFile::copy refuses to overwrite, so this returns false if anything is still at the module's
    // place.
    return QDir().mkpath(QFileInfo(moduleBesideProgram()).path()) && QFile::copy(file, moduleBesideProgram());
}

QByteArray fileData(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kinds of damage an install may suffer, each made at the module's place; `size` is the length a
// truncated module keeps, or which of OtherProcessors a module is built for.
enum class Damage { Missing, SymlinkLoop, Fifo, Folder, Empty, Text, Truncated, WithoutEntryPoint, OtherProcessor };

// A processor other than this machine's, as the ELF header's class and machine give it, and its name in
// the module loader's message.
struct Processor {
    // Written over the class byte of the ELF header; the rest of the module keeps its real layout.
    char elfClass;
    quint16 machine;
    const char *name;
};
#if defined(__x86_64__)
constexpr char ThisProcessor[] = "64-bit x86-64";
constexpr Processor OtherProcessors[] = {{ELFCLASS64, EM_AARCH64, "64-bit AArch64"},
                                         {ELFCLASS32, EM_386, "32-bit x86"}};
#else
constexpr char ThisProcessor[] = "64-bit AArch64";
constexpr Processor OtherProcessors[] = {{ELFCLASS64, EM_X86_64, "64-bit x86-64"}, {ELFCLASS32, EM_ARM, "32-bit ARM"}};
#endif

// The real module with the processor in its header changed to OtherProcessors[index].
QByteArray moduleForOtherProcessor(int index)
{
    QByteArray data = fileData(QStringLiteral(SOUND_MODULE_FILE));
    data[EI_CLASS] = OtherProcessors[index].elfClass;
    const quint16 machine = OtherProcessors[index].machine;
    // The offset is 18 in both ELF classes (16 bytes of identification, then a 2-byte type), so
    // the Elf64 layout also serves the 32-bit entries. The value goes in as this machine stores
    // it, which is the byte order of a module built for this machine.
    data.replace(offsetof(Elf64_Ehdr, e_machine), sizeof machine, reinterpret_cast<const char *>(&machine),
                 sizeof machine);
    return data;
}

bool damageModule(Damage damage, int size)
{
    const QString path = moduleBesideProgram();
    const QByteArray encoded = QFile::encodeName(path);
    QFile file(path);
    // The link, FIFO, folder and plain files below can only be made once the parent folder exists.
    QDir().mkpath(QFileInfo(path).path());
    switch (damage) {
    case Damage::Missing:
        return true;
    case Damage::SymlinkLoop:
        // The link names itself as its target, so following it never reaches a file.
        return QFile::link(path, path);
    case Damage::Fifo:
        return ::mkfifo(encoded.constData(), 0644) == 0;
    case Damage::Folder:
        return QDir().mkdir(path);
    case Damage::Empty:
        return file.open(QIODevice::WriteOnly);
    case Damage::Text:
        return file.open(QIODevice::WriteOnly) && file.write("not a library\n") > 0;
    case Damage::Truncated:
        // left() gives the whole file when `size` is larger, so comparing the written length also
        // catches a module shorter than asked for.
        return file.open(QIODevice::WriteOnly) && file.write(fileData(SOUND_MODULE_FILE).left(size)) == size;
    case Damage::WithoutEntryPoint:
        return copyBesideProgram(QStringLiteral(MODULE_WITHOUT_ENTRY_FILE));
    case Damage::OtherProcessor:
        return file.open(QIODevice::WriteOnly) && file.write(moduleForOtherProcessor(size)) > 0;
    }
    return false;
}

void removeModule()
{
    // Does nothing unless a folder is there; the line below then takes files, FIFOs and links,
    // removing a link itself and not its target.
    QDir(moduleBesideProgram()).removeRecursively();
    QFile::remove(moduleBesideProgram());
}

// What could hold the loader up holds it for ever (a FIFO nobody writes to, a loop of links), so a deadline
// far past any busy machine's slowness tells a load that waits from one that is merely slow.
constexpr qint64 LoadBoundMs = OutcomeDeadline;
} // namespace

// Runs in declaration order: a loaded module stays loaded.
class TestSoundModuleLoader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No sound server to reach: the module's backend gives up on its own, quietly.
        qputenv("PULSE_SERVER", "unix:/nonexistent/orvandel-test-socket");
        // Something left by an earlier run would make the first mkfifo or copy fail.
        removeModule();
    }

    void nothingOfTheSoundServerIsMappedBeforeTheFirstSound()
    {
        // The whole process is searched, so this also fails if the test program itself comes to
        // link the library.
        QVERIFY(!isMapped("libpulse"));
        QVERIFY(!isMapped("libsndfile"));
    }

    // A FIFO in the module's place would hold the loader, and with it the expiring tick, for ever: the
    // notice comes all the same, and the alarm is the bell.
    void aFifoInsteadOfTheModuleHoldsUpNothing()
    {
        const auto cleanup = qScopeGuard([] {
            destroyForms();
            removeModule();
        });
        QVERIFY(damageModule(Damage::Fifo, 0));
        const auto startFolder = enterScratchFolder(true);
        createForms();
        const auto beeps = recordBeeps();
        // The last second of a running count.
        frmMain->SecondsLeft = 1;
        frmMain->Timer.setInterval(1000);
        QElapsedTimer clock;
        clock.start();
        QStringList notices;
        const QByteArray errors = standardErrorDuring([&] { notices = noticesDuring([] { frmMain->TimerTimer(); }); });
        QVERIFY(clock.elapsed() < LoadBoundMs);
        QCOMPARE(notices, QStringList{toQString(texts::ExpiredNotice)});
        QCOMPARE(*beeps, 1);
        QCOMPARE(errors, "orvandel-timer: sounds fall back to the bell: " + QFile::encodeName(moduleBesideProgram()) +
                             ": not a regular file\n");
    }

    void aDamagedModuleLeavesTheBell_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("reason");
        const QString path = QRegularExpression::escape(moduleBesideProgram());
        // The size kept is filled in for each row, while the least size the loader wants depends
        // on the module's build and is matched as digits only.
        const QString cutShort = path + QStringLiteral(": cut short: %1 bytes of at least \\d+");
        QTest::newRow("missing") << Damage::Missing << 0 << path + ": No such file or directory";
        QTest::newRow("symlink loop") << Damage::SymlinkLoop << 0 << path + ": Too many levels of symbolic links";
        QTest::newRow("FIFO") << Damage::Fifo << 0 << path + ": not a regular file";
        QTest::newRow("folder") << Damage::Folder << 0 << path + ": not a regular file";
        QTest::newRow("empty") << Damage::Empty << 0 << path + ": not a shared object";
        QTest::newRow("text") << Damage::Text << 0 << path + ": not a shared object";
        for (const int size : {1024, 20 * 1024, 45 * 1024})
            QTest::newRow(qPrintable(QStringLiteral("truncated to %1 bytes").arg(size)))
                << Damage::Truncated << size << cutShort.arg(size);
        // The narrowest cut: it is noticed only if the loader's least size reaches to the very
        // last byte of the file.
        QTest::newRow("truncated by one byte") << Damage::Truncated << int(QFileInfo(SOUND_MODULE_FILE).size() - 1)
                                               << cutShort.arg(QFileInfo(SOUND_MODULE_FILE).size() - 1);
        QTest::newRow("without its entry point")
            << Damage::WithoutEntryPoint << 0 << path + ": undefined symbol: " + SoundModuleEntry;
        // The index travels in the `size` column, where damageModule hands it to
        // moduleForOtherProcessor.
        for (int index : {0, 1})
            QTest::newRow(qPrintable(QStringLiteral("for %1").arg(QString::fromLatin1(OtherProcessors[index].name))))
                << Damage::OtherProcessor << index
                << path + QRegularExpression::escape(QStringLiteral(": built for %1, not for this program's %2")
                                                         .arg(QString::fromLatin1(OtherProcessors[index].name),
                                                              QString::fromLatin1(ThisProcessor)));
    }

    // One line naming the module's real file and the real reason, at once; the bell plays; nothing of
    // the module stays mapped.
    void aDamagedModuleLeavesTheBell()
    {
        QFETCH(Damage, damage);
        QFETCH(int, size);
        QFETCH(QString, reason);
        const auto cleanup = qScopeGuard(removeModule);
        QVERIFY(damageModule(damage, size));
        const auto beeps = recordBeeps();
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<SoundBackend> backend;
        const QByteArray errors =
            standardErrorDuring([&] { backend = loadSoundModule(ModuleFile(moduleBesideProgram())); });
        QVERIFY(clock.elapsed() < LoadBoundMs);
        // Anchored at both ends, so a second line or a stray warning fails the match as well.
        const QRegularExpression line(
            QRegularExpression::anchoredPattern("orvandel-timer: sounds fall back to the bell: " + reason + "\n"));
        QVERIFY2(line.match(QString::fromLocal8Bit(errors)).hasMatch(), errors.constData());
        // A failed load still has to return a backend, since the caller plays through it without
        // asking which kind it got.
        QVERIFY(backend);
        backend->play(soundChainFor(QStringLiteral("SystemStart")));
        QCOMPARE(*beeps, 1);
        // Checked while the backend is still alive, so the bell itself must not keep the module or
        // its libraries mapped.
        QVERIFY(!isMapped("orvandel-timer-sound.so"));
        QVERIFY(!isMapped("libpulse"));
    }

    void theModuleBesideTheProgramPlaysThroughTheSoundServer()
    {
        QVERIFY(copyBesideProgram(QStringLiteral(SOUND_MODULE_FILE)));
        const auto beeps = recordBeeps();
        {
            // The inner block destroys the backend before the beeps are counted, so a bell rung
            // while it shuts down would be noticed too.
            std::unique_ptr<SoundBackend> backend;
            QCOMPARE(standardErrorDuring([&] { backend = loadSoundModule(ModuleFile(moduleBesideProgram())); }),
                     QByteArray());
            QVERIFY(backend);
            QVERIFY(isMapped("orvandel-timer-sound.so"));
            QVERIFY(isMapped("libpulse"));
            backend->play(soundChainFor(QStringLiteral("SystemStart")));
        }
        // initTestCase named a socket that does not exist, so nothing is heard here; no beep shows
        // that the sound went to the module and not to the bell.
        QCOMPARE(*beeps, 0);
    }

    // Removing the file does not disturb a library that is still mapped from it.
    void cleanupTestCase() { removeModule(); }
};

ORVANDEL_TEST_MAIN(TestSoundModuleLoader)
#include "test_SoundModuleLoader.moc"
