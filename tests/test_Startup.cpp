#include "TestSupport.h"
#include "app/Startup.h"
#include "forms/Unit_Main.h"
#include "forms/Unit_Set.h"
#include "platform/ProgramFolder.h"
#include "platform/QtText.h"
#include "rules/ErrorText.h"
#include "rules/Texts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// A start is held when it has not shown its window or error box by then; it takes a small part of that.
constexpr auto StartDeadline = std::chrono::milliseconds(2000);

// Runs starts on the test's thread while a thread of its own does `meanwhile` over and over (or waits). A
// start still running at the deadline is held: the thread notes it, stops, and runs `release`, which frees a
// start held where it can be freed, so that the test ends and says so.
class StartWatch {
public:
    StartWatch(std::function<void()> meanwhile, std::function<void()> release)
        : meanwhile(std::move(meanwhile)), release(std::move(release)), watcher([this] { watch(); })
    {
    }
    ~StartWatch()
    {
        {
            const std::lock_guard lock(mutex);
            ending = true;
        }
        changed.notify_all();
        watcher.join();
    }

    // Runs `start`; false when it was held.
    bool run(const std::function<void()> &start)
    {
        {
            const std::lock_guard lock(mutex);
            running = true;
            held = false;
            deadline = std::chrono::steady_clock::now() + StartDeadline;
        }
        changed.notify_all();
        start();
        const std::lock_guard lock(mutex);
        running = false;
        changed.notify_all();
        return !held;
    }

private:
    void watch()
    {
        std::unique_lock lock(mutex);
        while (!ending) {
            if (!running || held) {
                changed.wait(lock);
            } else if (std::chrono::steady_clock::now() >= deadline) {
                held = true;
                lock.unlock();
                release();
                lock.lock();
            } else if (meanwhile) {
                lock.unlock();
                meanwhile();
                lock.lock();
            } else {
                changed.wait_until(lock, deadline);
            }
        }
    }

    std::function<void()> meanwhile;
    std::function<void()> release;
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false;
    bool held = false;
    bool ending = false;
    std::chrono::steady_clock::time_point deadline;
    std::thread watcher;
};

// Both flags default to the value the tests reject, so an entry that was never filled in cannot
// pass.
struct BoxAtStartUp {
    SeenBox box;
    bool mainWindowVisible = true;
    bool settingsDialogExists = true;
};

// Runs the start-up, answering the error boxes it shows and noting what existed at that moment.
QList<BoxAtStartUp> startUpAnsweringBoxes()
{
    QList<BoxAtStartUp> seen;
    respondToModals(startUp, [&](QWidget *modal) {
        auto *box = qobject_cast<MessageBox *>(modal);
        QVERIFY(box);
        seen.append(
            {{box->windowTitle(), box->text(), box->icon()}, frmMain && frmMain->isVisible(), frmSet != nullptr});
        box->okButton()->click();
    });
    return seen;
}

// ru_maxrss is the highest value so far and never falls; Linux gives it in KiB. The difference
// between two readings shows only growth beyond the earlier peak.
long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The comparison includes alpha, so only opaque white counts. An image without pixels also yields
// true, so callers that expect white must check the size as well.
bool isAllWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        startFolder = enterScratchFolder();
        recordSounds();
    }

    void cleanup()
    {
        destroyForms();
        // This file lies outside the scratch folder and would otherwise show up in the sound list
        // of later tests. Removing it when it is absent does no harm.
        QFile::remove(programFolder() + QStringLiteral("own.wav"));
    }

    // The picture comes from the start folder; the sounds from the program's folder, which stays current.
    void pictureFromStartFolderSoundsFromProgramFolder()
    {
        QVERIFY(QFile::copy(QStringLiteral(BUNDLED_CLS_BMP), startFolder->filePath(QStringLiteral("cls.bmp"))));
        QFile wav(programFolder() + QStringLiteral("own.wav"));
        // Opening for writing creates the file; an empty one is enough, since only its name is
        // looked for in the list.
        QVERIFY(wav.open(QIODevice::WriteOnly));

        QCOMPARE(startUpAnsweringBoxes().size(), 0);
        QVERIFY(!isAllWhite(frmMain->imgIco->pixmap().toImage()));
        QCOMPARE(frmMain->SoundName, QStringLiteral("SystemStart"));
        QCOMPARE(frmSet->cmbSound->itemText(14), QStringLiteral("*own.wav"));
        // Canonical paths drop symbolic links and trailing separators, which could make the same
        // folder look different.
        QCOMPARE(QDir::current().canonicalPath(), QDir(programFolder()).canonicalPath());
        QVERIFY(QApplication::windowIcon().isNull());
        QVERIFY(!frmMain->isVisible());
        QVERIFY(!frmSet->isVisible());
    }

    void unusablePicture_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QString cannotOpen = toQString(fileNotOpenedMessage(u"cls.bmp")) + u'.';
        const QString badBitmap = toQString(texts::DamagedBitmap) + u'.';
        QTest::newRow("missing") << "none" << QByteArray() << cannotOpen;
        QTest::newRow("folder") << "folder" << QByteArray() << cannotOpen;
        QTest::newRow("empty") << "file" << QByteArray() << badBitmap;
        QTest::newRow("damaged") << "file" << QByteArray("BM not really") << badBitmap;
        QTest::newRow("header cut short") << "file" << bundledBitmap().left(40) << badBitmap;
        QTest::newRow("png renamed") << "file" << pngData() << badBitmap;
        QTest::newRow("claims 60000 x 60000") << "file" << hugeBitmapHeader() << badBitmap;
        // Pixel rows that stop halfway: the picture is damaged, as the Windows program says too.
        QTest::newRow("pixels cut short") << "file" << bundledBitmap().chopped(bundledBitmap().size() / 2) << badBitmap;
        QByteArray offsetPastTheEnd = runLengthBitmap(64);
        qToLittleEndian<quint32>(quint32(offsetPastTheEnd.size() + 4096), offsetPastTheEnd.data() + 10);
        QTest::newRow("run-length, pixel offset past the end") << "file" << offsetPastTheEnd << badBitmap;
        QTest::newRow("run-length, run past the row's end")
            << "file" << runLengthBitmap(64).chopped(2) + QByteArray("\x41\x01\0\1", 4) << badBitmap;
    }

    // The error box comes up before any window is shown and while the settings dialog does not exist yet;
    // start-up then goes on, without the start sound. A picture that claims to be huge is refused without
    // the memory for it ever being taken.
    void unusablePicture()
    {
        QFETCH(QString, entry);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        if (entry == u"folder")
            QVERIFY(QDir(startFolder->path()).mkdir(QStringLiteral("cls.bmp")));
        if (entry == u"file")
            writeStartFolderPicture(content);
        const long peakBefore = peakResidentKiB();
        const auto seen = startUpAnsweringBoxes();
        QVERIFY(peakResidentKiB() - peakBefore < 64 * 1024);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].box.title, shownTexts::boxTitle());
        QCOMPARE(seen[0].box.text, message);
        QCOMPARE(seen[0].box.icon, BoxIcon::Stop);
        QVERIFY(!seen[0].mainWindowVisible);
        QVERIFY(!seen[0].settingsDialogExists);

        QVERIFY(frmSet);
        QCOMPARE(frmMain->SoundName, QString());
        const QImage placeholder = frmMain->imgIco->pixmap().toImage();
        QCOMPARE(placeholder.size(), QSize(32, 32));
        QVERIFY(isAllWhite(placeholder));
    }

    // A pipe swapped in for the picture while the start looks at it, by a loop that swaps the two names:
    // every start shows the picture, or the error box of a file that cannot be opened, and is never held in
    // opening the pipe. The starts go on until each outcome has come a few times.
    void pipeSwappedInDuringStart()
    {
        const QByteArray picture = QFile::encodeName(startFolder->filePath(QStringLiteral("cls.bmp")));
        const QByteArray pipe = QFile::encodeName(startFolder->filePath(QStringLiteral("pipe")));
        QVERIFY(QFile::copy(QStringLiteral(BUNDLED_CLS_BMP), QFile::decodeName(picture)));
        QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
        std::atomic<bool> swapping = true;
        const auto swap = [&] {
            swapping = renameat2(AT_FDCWD, picture.constData(), AT_FDCWD, pipe.constData(), RENAME_EXCHANGE) == 0;
        };
        // Opening the pipe for writing lets a start go on that waits to open it for reading.
        const auto release = [&] {
            for (const QByteArray &path : {picture, pipe})
                if (const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0)
                    ::close(writer);
        };
        const QString cannotOpen = toQString(fileNotOpenedMessage(u"cls.bmp")) + u'.';
        StartWatch watch(swap, release);
        int shown = 0, refused = 0;
        for (int start = 0; start < 1000 && (shown < 5 || refused < 5); ++start) {
            QDir::setCurrent(startFolder->path());
            QList<BoxAtStartUp> seen;
            QVERIFY2(watch.run([&] { seen = startUpAnsweringBoxes(); }),
                     qPrintable(QStringLiteral("start %1 held").arg(start)));
            QVERIFY(swapping);
            if (seen.isEmpty()) {
                QVERIFY(!isAllWhite(frmMain->imgIco->pixmap().toImage()));
                ++shown;
            } else {
                QCOMPARE(seen.size(), 1);
                QCOMPARE(seen[0].box.text, cannotOpen);
                ++refused;
            }
            destroyForms();
        }
        QVERIFY(shown >= 5 && refused >= 5);
    }

    // A run-length picture of 2^31 - 1 rows that would be valid, 4 GB of ends of rows (a sparse file of a few
    // KB), is refused by the error box before the deadline, the start unread.
    void runLengthPictureThatWouldHoldTheStart()
    {
        QByteArray header = runLengthBitmap(1);
        const quint32 pixelOffset = qFromLittleEndian<quint32>(header.constData() + 10);
        header.truncate(pixelOffset);
        qToLittleEndian<qint32>(0x7FFFFFFF, header.data() + 22);
        writeStartFolderPicture(header);
        QVERIFY(QFile::resize(QStringLiteral("cls.bmp"), pixelOffset + 2 * qint64(0x7FFFFFFF)));
        StartWatch watch(nullptr, [] {});
        QList<BoxAtStartUp> seen;
        QVERIFY2(watch.run([&] { seen = startUpAnsweringBoxes(); }), "the start was held");
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].box.text, toQString(texts::DamagedBitmap) + u'.');
    }

    // Closing the countdown window ends the message loop, also in the middle of a count.
    void closingMainWindowEndsProgram()
    {
        QVERIFY(QFile::copy(QStringLiteral(BUNDLED_CLS_BMP), startFolder->filePath(QStringLiteral("cls.bmp"))));
        startUp();
        frmMain->SecondsLeft = 30;
        frmMain->show();
        bool endedByClose = false;
        // The close comes once the loop runs on after the start, however soon or late that is.
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(frmMain->btnSend, Qt::LeftButton);
            QTimer::singleShot(0, [&] {
                QCOMPARE(frmMain->Timer.interval(), 1000);
                endedByClose = true;
                QTest::mouseClick(frmMain->btnClose, Qt::LeftButton);
            });
        });
        QTimer guard;
        guard.callOnTimeout([&] {
            endedByClose = false;
            QApplication::exit(1);
        });
        guard.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(endedByClose);
    }

private:
    void writeStartFolderPicture(const QByteArray &content)
    {
        // The file is closed on return, so start-up finds the content complete. Empty content
        // still creates a file, as the "empty" row needs.
        QFile file(startFolder->filePath(QStringLiteral("cls.bmp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Keeps the start folder's path at hand after startUp has changed the current directory.
    std::unique_ptr<QTemporaryDir> startFolder;
};

ORVANDEL_TEST_MAIN(TestStartup)
#include "test_Startup.moc"
