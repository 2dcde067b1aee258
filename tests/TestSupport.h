#pragma once

#include "platform/MessageBox.h"
#include "rules/forms/FormTable.h"
#include "sound/SoundBackend.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

// Runs a test class as the program runs: its address space kept as small, under its own application object,
// with its title set.
int runTests(QObject &tests, int argc, char **argv);
#define ORVANDEL_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        TestClass tests;                                                                                               \
        return runTests(tests, argc, argv);                                                                            \
    }

// A fresh, empty folder made the current directory, as for a program started there; with `withPicture`
// the bundled cls.bmp lies in it. The folder is removed when the pointer goes.
std::unique_ptr<QTemporaryDir> enterScratchFolder(bool withPicture = false);

// How long a test waits for what it expects: far longer than a busy machine takes.
constexpr int OutcomeDeadline = 10000;
// That something does not happen can only be seen by waiting a while: well past what Qt does at once or a
// moment later (a button pressed by its shortcut clicks after 100 ms), short enough to do often. A slower
// machine can only let such a check pass that should fail, never fail a right one.
constexpr int NothingHappensWait = 400;

// The program's own texts as the windows show them, for the tests to look for, made from the shared texts.
namespace shownTexts {
// The countdown window's caption at the start and its title once the time is up ("時間です.exe"), the
// settings dialog's caption, the message boxes' title.
QString mainCaption();
QString expiredTitle();
QString settingsCaption();
QString boxTitle();
// The countdown window's headline naming `programName` as the program that had the problem.
QString headline(const QString &programName);
} // namespace shownTexts

// Runs `action`; each modal window that opens meanwhile is handed once to `respond`, which must close it.
void respondToModals(const std::function<void()> &action, const std::function<void(QWidget *)> &respond);

struct SeenBox {
    QString title;
    QString text;
    BoxIcon icon;
};
// Runs `action`, answering every message box that opens meanwhile with OK; returns what they showed.
QList<SeenBox> boxesDuring(const std::function<void()> &action);
// The texts of those boxes only.
QStringList noticesDuring(const std::function<void()> &action);

// Stands in for the sound server and writes down what it is asked to play.
struct SoundLog {
    QList<SoundChain> chains;
    // The first sound of each chain, as "event:<id>" or "file:<path>": the one the user asked for.
    QStringList calls;
};
class RecordingSoundBackend : public SoundBackend {
public:
    explicit RecordingSoundBackend(std::shared_ptr<SoundLog> log) : log(std::move(log)) {}
    void play(const SoundChain &chain) override;

private:
    std::shared_ptr<SoundLog> log;
};
// Installs a recording backend as the program's sound player and returns its log.
std::shared_ptr<SoundLog> recordSounds();

// A window property as another client of the X server reads it over `connection`; empty when unset.
QByteArray windowProperty(xcb_connection_t *connection, xcb_window_t window, const char *name);

// Where a point of a window's client area lies in the whole window, inside the frame that the program draws
// around it, at 96 dpi.
QPoint inFramedWindow(const forms::FormTable &form, QPoint inClient);

// Makes `process`, started next, end with the test, also when the test itself is ended abruptly (a
// sanitizer's abort, CTest's time-out) and runs no destructor: it then leaves nothing of its own running.
// With `ownGroup` the process leads a process group of its own, so that it can be signalled with its children.
void endsWithTheTest(QProcess &process, bool ownGroup = false);

// The environment for a program started on the test's display `display`: that display alone, no session bus,
// no Wayland display and no platform chosen for it, so nothing of the desktop the test runs in.
QProcessEnvironment sessionOn(const QString &display);

// An X server of the test's own (Xvfb), on a display number it picks itself, started with these further
// arguments; stopped with the object.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const QStringList &arguments = {});
    ~VirtualDisplay();
    // ":N", or empty when Xvfb is not installed or did not start.
    QString name() const { return display; }

private:
    QProcess server;
    QString display;
};

// Saves how `window` looks as `name`.png in the folder of the running locale under RENDERINGS_DIR, where
// test_LocaleRendering compares it with the same window rendered in the other locales.
bool saveRendering(QWidget *window, const QString &name);

// What `action` writes to standard error.
QByteArray standardErrorDuring(const std::function<void()> &action);

// Counts the beeps from now on instead of sounding them.
std::shared_ptr<int> recordBeeps();

// Files made by the bytes of their names, so that names which are no UTF-8 can be made too, in a folder that
// is there already; removed with the object. A file of an interrupted run is taken over.
class RawNamedFiles {
public:
    RawNamedFiles() = default;
    ~RawNamedFiles();
    RawNamedFiles(const RawNamedFiles &) = delete;
    RawNamedFiles &operator=(const RawNamedFiles &) = delete;

    // The file's path, empty when it could not be made.
    QByteArray create(const QString &folder, const QByteArray &name, const QByteArray &content = {});

private:
    QList<QByteArray> created;
};

// Picture files: the bundled bitmap, a bitmap header that claims 60000 x 60000 pixels with almost no pixel
// data behind it, a valid run-length encoded bitmap of a square that size, about 1 KB whatever the
// size, a plain bitmap of that size, and a small PNG.
QByteArray bundledBitmap();
QByteArray hugeBitmapHeader();
QByteArray runLengthBitmap(int side);
QByteArray plainBitmap(const QSize &size);
QByteArray pngData();
