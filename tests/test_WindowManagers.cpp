#include "TestSupport.h"
#include "X11Look.h"
#include "rules/forms/Unit_Main_Form.h"
#include "rules/forms/Unit_Set_Form.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

namespace {
const QString MainTitle = QStringLiteral("Microsoft タイマー報告");
const QString SettingsTitle = QStringLiteral("設定");
// The settings dialog's outer frame at its first opening, and a point of the link in the countdown
// window's client area.
const QRect SettingsFrame(290, 589, 174, 152);
const QPoint SettingsLink = inFramedWindow(forms::mainForm(), {288, 156});

// The Motif hints as the windows send them: no part of the frame drawn by the window manager; the
// countdown window moves only, the settings dialog moves, sizes and closes.
// Five 32-bit items, little-endian: flags 3 (functions, decorations), functions, decorations, 0, 0.
const QByteArray CaptionOnlyHints = QByteArray::fromHex("0300000004000000000000000000000000000000");
const QByteArray SettingsHints = QByteArray::fromHex("0300000026000000000000000000000000000000");

QProcessEnvironment sessionOn(const QString &display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

QRect centredIn(const QSize &screen, const QSize &frame)
{
    return {QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2), frame};
}

bool containsAny(const QList<QByteArray> &names, const QList<QByteArray> &wanted)
{
    return std::any_of(wanted.begin(), wanted.end(), [&](const QByteArray &name) { return names.contains(name); });
}
} // namespace

class TestWindowManagers : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QFETCH(QString, manager);
        const QString executable = QStandardPaths::findExecutable(manager.section(u' ', 0, 0));
        display = std::make_unique<VirtualDisplay>();
        if (executable.isEmpty() || display->name().isEmpty())
            QSKIP("Xvfb and the window manager are needed");
        QProcessEnvironment environment = sessionOn(display->name());
        // xfwm4 reads its settings through a session bus; it gets one of the test's own.
        sessionBus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                         QStringLiteral("--print-address=1")});
        if (sessionBus.waitForReadyRead(20000))
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                               QString::fromUtf8(sessionBus.readLine().trimmed()));
        windowManager.setProcessEnvironment(environment);
        windowManager.setProcessChannelMode(QProcess::ForwardedChannels);
        windowManager.start(executable, manager.split(u' ').mid(1));
        look = std::make_unique<X11Look>(display->name());
        QTRY_VERIFY_WITH_TIMEOUT(look->windowManagerRuns(), 20000);
    }

    void cleanup()
    {
        if (windowManager.state() != QProcess::NotRunning) {
            ::kill(pid_t(windowManager.processId()), SIGCONT);
            windowManager.terminate();
            windowManager.waitForFinished();
        }
        sessionBus.terminate();
        sessionBus.waitForFinished();
        look.reset();
        display.reset();
    }

    void placesByTheOuterFrame_data() { windowManagers(); }

    // A window manager that frames a window late, busy or slow, must not shift it: both outer frames
    // stand exactly where they belong at every start.
    void placesByTheOuterFrame()
    {
        // The first start finds the window manager at work, so that it has finished starting itself.
        for (const int lateness : {-1, 0, 30, 100, 250, 600, 0, 60, 400}) {
            QProcess program;
            startWhileWindowManagerSleeps(program, lateness);
            QTRY_VERIFY_WITH_TIMEOUT(look->framedWindow(MainTitle).has_value(), 20000);
            const auto centred = [&] { return centredIn(look->screenSize(), look->framedWindow(MainTitle)->size()); };
            QTRY_COMPARE_WITH_TIMEOUT(look->framedWindow(MainTitle).value_or(QRect()), centred(), 30000);
            openSettings();
            QTRY_COMPARE_WITH_TIMEOUT(look->framedWindow(SettingsTitle).value_or(QRect()), SettingsFrame, 30000);
            end(program);
        }
    }

    void titleBarsShowOnlyWhatIsAllowed_data() { windowManagers(); }

    // Both windows send the whole Motif hints; what the window manager then allows, it says in the
    // allowed actions. Openbox draws its buttons whatever the hints ask and drops only what the window's
    // fixed size rules out. Closing stays allowed for the keyboard (Alt+F4), which closes the countdown
    // window as any close request does, also where no close box shows.
    void titleBarsShowOnlyWhatIsAllowed()
    {
        QFETCH(QList<QByteArray>, mainForbids);
        QFETCH(QList<QByteArray>, settingsForbids);
        QProcess program;
        startWhileWindowManagerSleeps(program, -1);
        QTRY_VERIFY_WITH_TIMEOUT(look->framedWindow(MainTitle).has_value(), 20000);
        openSettings();
        QTRY_VERIFY_WITH_TIMEOUT(look->framedWindow(SettingsTitle).has_value(), 30000);
        const xcb_window_t main = look->window(MainTitle), settings = look->window(SettingsTitle);
        QCOMPARE(look->property(main, "_MOTIF_WM_HINTS"), CaptionOnlyHints);
        QCOMPARE(look->property(settings, "_MOTIF_WM_HINTS"), SettingsHints);
        QTRY_VERIFY(!look->atomNames(main, "_NET_WM_ALLOWED_ACTIONS").isEmpty());
        QVERIFY2(!containsAny(look->atomNames(main, "_NET_WM_ALLOWED_ACTIONS"), mainForbids),
                 look->atomNames(main, "_NET_WM_ALLOWED_ACTIONS").join(' '));
        QVERIFY2(!containsAny(look->atomNames(settings, "_NET_WM_ALLOWED_ACTIONS"), settingsForbids),
                 look->atomNames(settings, "_NET_WM_ALLOWED_ACTIONS").join(' '));
        QVERIFY(look->atomNames(settings, "_NET_WM_ALLOWED_ACTIONS").contains("_NET_WM_ACTION_CLOSE"));
        end(program);
    }

private:
    static void windowManagers()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QList<QByteArray>>("mainForbids");
        QTest::addColumn<QList<QByteArray>>("settingsForbids");
        const QList<QByteArray> maximise = {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"};
        const QList<QByteArray> minimiseAndMaximise = maximise + QList<QByteArray>{"_NET_WM_ACTION_MINIMIZE"};
        QTest::newRow("openbox") << QStringLiteral("openbox --sm-disable")
                                 << maximise + QList<QByteArray>{"_NET_WM_ACTION_RESIZE"} << QList<QByteArray>{};
        QTest::newRow("xfwm4") << QStringLiteral("xfwm4 --compositor=off")
                               << minimiseAndMaximise + QList<QByteArray>{"_NET_WM_ACTION_RESIZE"}
                               << minimiseAndMaximise;
    }

    // The window manager is stopped while the program starts and put back to work `lateness` ms after
    // the program's window exists: it frames the window late, on purpose. A negative lateness leaves it
    // at work, as the first start after the window manager's own start must: stopped while it still sets
    // itself up, openbox may never take the window on.
    void startWhileWindowManagerSleeps(QProcess &program, int lateness)
    {
        const auto managerId = pid_t(windowManager.processId());
        QVERIFY(::kill(managerId, lateness < 0 ? SIGCONT : SIGSTOP) == 0);
        // Stopped while it holds the whole server (xfwm4 grabs it while framing), the window manager would
        // hold up this test's own requests too, and the wake-up below would never come: a thread of its own
        // puts it back to work after a few seconds whatever the test sees.
        if (lateness >= 0)
            resumers.emplace_back([managerId] {
                std::this_thread::sleep_for(std::chrono::seconds(3));
                ::kill(managerId, SIGCONT);
            });
        program.setProcessEnvironment(sessionOn(display->name()));
        program.setWorkingDirectory(QFileInfo(QStringLiteral(PROGRAM_FILE)).path());
        program.start(QStringLiteral(PROGRAM_FILE), {});
        const bool created = QTest::qWaitFor([&] { return look->window(MainTitle) != 0; }, 20000);
        if (lateness >= 0)
            QTimer::singleShot(lateness, [managerId] { ::kill(managerId, SIGCONT); });
        QVERIFY(created);
    }

    static void end(QProcess &program)
    {
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
    }

    // Clicks the link until the dialog is there: a window that has only just appeared may not take
    // clicks yet.
    void openSettings()
    {
        const xcb_window_t main = look->window(MainTitle);
        QVERIFY(QTest::qWaitFor(
            [&] {
                look->click(main, SettingsLink);
                return QTest::qWaitFor([&] { return look->window(SettingsTitle) != 0; }, 300);
            },
            20000));
    }

    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<X11Look> look;
    QProcess sessionBus;
    QProcess windowManager;
    std::vector<std::jthread> resumers;
};

ORVANDEL_TEST_MAIN(TestWindowManagers)
#include "test_WindowManagers.moc"
