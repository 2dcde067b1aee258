#include "MessageBoxLook.h"
#include "TestSupport.h"
#include "WindowPoints.h"
#include "X11Look.h"
#include "platform/forms/FormBuilder.h"
#include "platform/session/DisplayProbe.h"
#include "platform/session/PlatformArguments.h"
#include "rules/forms/Unit_Main_Form.h"
#include "rules/forms/Unit_Set_Form.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <xcb/xcb.h>

namespace {
// A headless Wayland compositor of the test's own (weston), with XWayland when asked, in a runtime folder of
// its own; weston picks a free X display number itself. Stopped with the object.
class HeadlessWeston {
public:
    enum class Kind { WaylandOnly, WithXWayland, Photographed };

    explicit HeadlessWeston(Kind kind)
    {
        const bool withXWayland = kind == Kind::WithXWayland;
        const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        if (weston.isEmpty() || (withXWayland && QStandardPaths::findExecutable(QStringLiteral("Xwayland")).isEmpty()))
            return;
        socket = QStringLiteral("orvandel-test-%1").arg(QCoreApplication::applicationPid());
        QStringList arguments = {QStringLiteral("--backend=headless-backend.so"), "--socket=" + socket,
                                 QStringLiteral("--idle-time=0"), "--log=" + logFile()};
        if (withXWayland)
            arguments.append(QStringLiteral("--xwayland"));
        if (kind == Kind::Photographed)
            arguments.append(photographedArguments());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        server.setProcessEnvironment(environment);
        endsWithTheTest(server);
        server.start(weston, arguments);
        ready = QTest::qWaitFor([&] { return isReady(withXWayland); }, 20000);
    }
    ~HeadlessWeston()
    {
        server.terminate();
        server.waitForFinished();
    }

    bool started() const { return ready; }
    // ":N" of its XWayland; empty without.
    QString x11Display() const { return display; }

    // What a program of a Wayland session gets: this compositor, its XWayland if any, and no platform chosen.
    QProcessEnvironment sessionEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        return environment;
    }

    // The screen as weston draws it, once weston-screenshooter has read it; a null image where it cannot.
    QImage photograph() const
    {
        const QTemporaryDir folder;
        QProcess shooter;
        shooter.setProcessEnvironment(sessionEnvironment());
        shooter.setWorkingDirectory(folder.path());
        endsWithTheTest(shooter);
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        if (!shooter.waitForFinished(OutcomeDeadline))
            return {};
        const QStringList taken = QDir(folder.path()).entryList({QStringLiteral("*.png")});
        return taken.isEmpty() ? QImage() : QImage(folder.filePath(taken.first()));
    }

private:
    QString logFile() const { return runtime.filePath(QStringLiteral("weston.log")); }

    // Drawn in memory, so that the screen can be read back (--debug lets weston-screenshooter do that), on
    // black and with no panel, so that all a program draws stands out.
    QStringList photographedArguments() const
    {
        const QString config = runtime.filePath(QStringLiteral("weston.ini"));
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write("[shell]\nbackground-color=0xff000000\npanel-position=none\n");
        return {QStringLiteral("--use-pixman"), QStringLiteral("--debug"), QStringLiteral("--width=1024"),
                QStringLiteral("--height=768"), "--config=" + config};
    }

    bool isReady(bool withXWayland)
    {
        if (!QFileInfo::exists(runtime.filePath(socket)))
            return false;
        if (!withXWayland)
            return true;
        QFile log(logFile());
        log.open(QIODevice::ReadOnly);
        static const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(log.readAll()));
        display = match.captured(1);
        return match.hasMatch();
    }

    QTemporaryDir runtime;
    QProcess server;
    QString socket;
    QString display;
    bool ready = false;
};

// Watches an X display from outside, as a user's eye would, and clicks with the pointer's first button.
// XWayland under a compositor without input devices has no pointer of its own to move, so clicks go to the
// program that made the window.
class X11Observer {
public:
    explicit X11Observer(const QString &display) : look(display) {}

    // The shown window titled `title`, once there is one; 0 if none comes within the time.
    xcb_window_t waitForWindow(const QString &title, int milliseconds = OutcomeDeadline)
    {
        xcb_window_t found = 0;
        const auto shown = [&] { return (found = look.window(title)) != 0 && look.isShown(found); };
        return QTest::qWaitFor(shown, milliseconds) ? found : 0;
    }

    void click(xcb_window_t window, QPoint at) { look.click(window, at); }

    // Clicks until a window titled `title` shows: a window that has only just appeared may not take
    // clicks yet.
    bool clickUntilShown(xcb_window_t window, QPoint at, const QString &title)
    {
        return QTest::qWaitFor(
            [&] {
                click(window, at);
                return waitForWindow(title, 200) != 0;
            },
            10000);
    }

    QSize size(xcb_window_t window) { return look.size(window); }

private:
    X11Look look;
};

// The real program, started from its folder, where its picture is, or from another.
class Program {
public:
    explicit Program(const QProcessEnvironment &environment,
                     const QString &folder = QFileInfo(QStringLiteral(PROGRAM_FILE)).path())
    {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder);
        endsWithTheTest(process);
        process.start(QStringLiteral(PROGRAM_FILE), {});
        process.waitForStarted();
    }
    ~Program()
    {
        process.kill();
        process.waitForFinished();
    }
    bool isRunning() const { return process.state() == QProcess::Running; }
    // All it has said on stderr so far.
    QByteArray errors() { return said += process.readAllStandardError(); }

private:
    QProcess process;
    QByteArray said;
};

// Places on the two windows as their forms lay them out, in their frames, scaled like the windows.
const QSize DesignedMainWindow = QSize(415, 206).grownBy(FrameGeometry::marginsOf(frameStyleOf(forms::mainForm()), 1));
// What the settings dialog's visible objects reach, right and down, in its frame.
const QSize SettingsObjects = QSize(164, 113).grownBy(FrameGeometry::marginsOf(frameStyleOf(forms::setForm()), 1));

QPoint scaled(QPoint point, QSize window)
{
    return {point.x() * window.width() / DesignedMainWindow.width(),
            point.y() * window.height() / DesignedMainWindow.height()};
}

QSize scaled(QSize size, QSize window)
{
    const QPoint corner = scaled(QPoint(size.width(), size.height()), window);
    return {corner.x(), corner.y()};
}
} // namespace

class TestPlatformChoice : public QObject {
    Q_OBJECT
private slots:
    void platformArguments_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QStringList>("put");
        QTest::newRow("X11") << QByteArray("xcb") << QStringList{"-platform", "xcb"};
        QTest::newRow("Wayland") << QByteArray("wayland") << QStringList{"-platform", "wayland"};
        QTest::newRow("Qt's choice") << QByteArray() << QStringList();
    }

    // The chosen platform goes in front of the arguments, so that a platform given on the command line
    // still wins.
    void platformArguments()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QStringList, put);
        char program[] = "orvandel-timer", option[] = "-platform", other[] = "offscreen";
        char *argv[] = {program, option, other, nullptr};
        PlatformArguments arguments(3, argv, platform);
        QStringList given;
        for (int i = 0; i < arguments.count(); ++i)
            given.append(QString::fromLatin1(arguments.values()[i]));
        QCOMPARE(given, (QStringList{"orvandel-timer"} + put + QStringList{"-platform", "offscreen"}));
        QCOMPARE(arguments.values()[arguments.count()], nullptr);
    }

    // In a Wayland session with XWayland, the program's windows are X11 windows: the countdown window
    // appears there, a count started through the settings dialog shows in its title, and nothing is said.
    void xwaylandCarriesTheWindows()
    {
        const HeadlessWeston weston(HeadlessWeston::Kind::WithXWayland);
        if (!weston.started() || weston.x11Display().isEmpty())
            QSKIP("weston with XWayland is not installed");
        // Connecting first starts weston's XWayland, which it otherwise starts only for the program's own
        // first connection; on a busy machine that start can outlast the program's two-second display check.
        X11Observer screen(weston.x11Display());
        Program program(weston.sessionEnvironment());
        const xcb_window_t main = screen.waitForWindow(shownTexts::mainCaption());
        QVERIFY2(main, program.errors().constData());
        const QSize size = screen.size(main);
        QVERIFY(screen.clickUntilShown(main, scaled(windowPoints::SettingsLink, size), shownTexts::settingsCaption()));
        const xcb_window_t settings = screen.waitForWindow(shownTexts::settingsCaption());
        // weston's window manager counts its drop shadow into the window frame; the dialog keeps room for
        // all its objects all the same.
        QTRY_VERIFY(screen.size(settings).width() >= scaled(SettingsObjects, size).width() &&
                    screen.size(settings).height() >= scaled(SettingsObjects, size).height());
        QVERIFY(QTest::qWaitFor(
            [&] {
                screen.click(settings, scaled(windowPoints::SettingsOK, size));
                return screen.waitForWindow(QStringLiteral("60.exe"), 200) != 0;
            },
            10000));
        // Once only: a second press would stop the count.
        screen.click(main, scaled(windowPoints::StartButton, size));
        QVERIFY(screen.waitForWindow(QStringLiteral("59.exe")));
        QVERIFY(screen.waitForWindow(QStringLiteral("58.exe")));
        QCOMPARE(program.errors(), QByteArray());
    }

    // Where only Wayland is there, the program runs on it without a word.
    void waylandOnlyIsQuiet()
    {
        const HeadlessWeston weston(HeadlessWeston::Kind::WaylandOnly);
        if (!weston.started())
            QSKIP("weston is not installed");
        Program program(weston.sessionEnvironment());
        // Nothing shows from outside that the program runs well on Wayland, only that it neither says a word
        // nor ends: for as long as its display check may wait, and a second for Qt's start. A slower
        // machine can only let a fault pass here, never fail a program that is right.
        const auto quietFor = int(DisplayAnswerWait.count()) + 1000;
        QVERIFY(!QTest::qWaitFor([&] { return !program.isRunning() || !program.errors().isEmpty(); }, quietFor));
        QCOMPARE(program.errors(), QByteArray());
    }

    // On Wayland too a box has one title bar, its own: the program, started where there is no picture,
    // shows its error box, and the screen shows it as Windows draws it.
    void waylandBoxHasItsOwnFrameOnly()
    {
        const HeadlessWeston weston(HeadlessWeston::Kind::Photographed);
        if (!weston.started() || QStandardPaths::findExecutable(QStringLiteral("weston-screenshooter")).isEmpty())
            QSKIP("weston and weston-screenshooter are needed");
        const QTemporaryDir noPicture;
        Program program(weston.sessionEnvironment(), noPicture.path());
        QImage box;
        const auto shown = [&] {
            const QImage screen = weston.photograph();
            box = screen.copy(drawnOn(screen));
            return !box.isNull() && messageBoxLook::paintedAsWindowsDoes(box);
        };
        const bool drawnOnce = QTest::qWaitFor(shown, OutcomeDeadline);
        QVERIFY2(drawnOnce, qPrintable(QStringLiteral("what the screen showed: %1 x %2, %3")
                                           .arg(box.width())
                                           .arg(box.height())
                                           .arg(QString::fromUtf8(program.errors()))));
    }

private:
    // The smallest rectangle holding all that is not the black of the background.
    static QRect drawnOn(const QImage &screen)
    {
        QRect drawn;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                if ((screen.pixel(x, y) & 0xffffff) != 0)
                    drawn |= QRect(x, y, 1, 1);
        return drawn;
    }
};

ORVANDEL_TEST_MAIN(TestPlatformChoice)
#include "test_PlatformChoice.moc"
