#include "TestSupport.h"
#include "WindowPoints.h"
#include "X11Look.h"
#include "platform/frame/FrameGeometry.h"
#include "rules/forms/Unit_Main_Form.h"
#include "rules/forms/Unit_Set_Form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>
#include <vector>

namespace {
const QString MainTitle = shownTexts::mainCaption();
const QSize MainFrameSize(421, 235);
const QString SettingsTitle = shownTexts::settingsCaption();
// The settings dialog's outer frame at its first opening, and a point of the link in the countdown
// window.
const QRect SettingsFrame(290, 589, 174, 152);
// The program's notices, and the countdown window's start button.
const QString NoticeTitle = shownTexts::boxTitle();

// How long what a window manager does (a window framed, placed, moved, sized, taken down) may take on a busy
// machine: KWin took over 10 s to take a closed dialog down on two busy cores, xfwm4 over 20 s under the
// sanitizer build. A wait ends as soon as it is done.
constexpr int ManagerDeadline = 60000;

// Points of the captions: the countdown window's, the settings dialog's (between its icon and its close
// box) and a notice's; how far a drag takes the pointer, in screen pixels.
const QPoint MainCaption(250, 12);
const QPoint SettingsCaption(90, 12);
const QPoint NoticeCaption(40, 12);
const QPoint DragWay(-10, -10);
// Far beyond any screen: the picture of a window this size takes 4 GB.
const QSize GiantSize(32767, 32767);

// The Motif hints as the windows send them: no part of the frame drawn by the window manager; the
// countdown window moves only, the settings dialog moves, sizes and closes.
// Five 32-bit items, little-endian: flags 3 (functions, decorations), functions, decorations, 0, 0.
const QByteArray CaptionOnlyHints = QByteArray::fromHex("0300000004000000000000000000000000000000");
const QByteArray SettingsHints = QByteArray::fromHex("0300000026000000000000000000000000000000");

QRect centredIn(const QSize &screen, const QSize &frame)
{
    return {QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2), frame};
}

// A picture of more than one colour: a window drawn, not only cleared.
bool isDrawn(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != picture.pixel(0, 0))
                return true;
    return false;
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
        // No window manager: the rows that run without one.
        QFETCH(QString, manager);
        const QString executable = QStandardPaths::findExecutable(manager.section(u' ', 0, 0));
        display = std::make_unique<VirtualDisplay>();
        if ((!manager.isEmpty() && executable.isEmpty()) || display->name().isEmpty())
            QSKIP("Xvfb and the window manager are needed");
        look = std::make_unique<X11Look>(display->name());
        if (manager.isEmpty())
            return;
        QProcessEnvironment environment = managerSession();
        // xfwm4 reads its settings through a session bus, KWin and Mutter register on one; they get one of
        // the test's own. Each runs in a process group of its own, which the test ends whole, helpers and all.
        startInGroup(sessionBus, QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (sessionBus.waitForReadyRead(ManagerDeadline))
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                               QString::fromUtf8(sessionBus.readLine().trimmed()));
        windowManager.setProcessEnvironment(environment);
        windowManager.setProcessChannelMode(QProcess::ForwardedChannels);
        startInGroup(windowManager, executable, manager.split(u' ').mid(1));
        QTRY_VERIFY_WITH_TIMEOUT(look->windowManagerRuns(), ManagerDeadline);
    }

    void cleanup()
    {
        endGroup(windowManager);
        endGroup(sessionBus);
        look.reset();
        display.reset();
    }

    void placesByTheOuterFrame_data() { windowManagers(); }

    // A window manager that frames a window late, busy or slow, must not shift it: both outer frames
    // stand exactly where they belong at every start.
    void placesByTheOuterFrame()
    {
        // The first start finds the window manager at work, so that it has finished starting itself.
        for (const int lateness : {-1, 0, 30, 100, 200, 250, 300, 600, 0, 60, 400}) {
            QProcess program;
            startWhileWindowManagerSleeps(program, lateness);
            QTRY_VERIFY_WITH_TIMEOUT(look->framedWindow(MainTitle).has_value(), ManagerDeadline);
            const auto centred = [&] { return centredIn(look->screenSize(), look->framedWindow(MainTitle)->size()); };
            QTRY_COMPARE_WITH_TIMEOUT(look->framedWindow(MainTitle).value_or(QRect()), centred(), ManagerDeadline);
            openSettings();
            QTRY_COMPARE_WITH_TIMEOUT(look->framedWindow(SettingsTitle).value_or(QRect()), SettingsFrame,
                                      ManagerDeadline);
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
        QTRY_VERIFY_WITH_TIMEOUT(look->framedWindow(MainTitle).has_value(), ManagerDeadline);
        openSettings();
        QTRY_VERIFY_WITH_TIMEOUT(look->framedWindow(SettingsTitle).has_value(), ManagerDeadline);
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

    void showsTheWindowsAsDrawn_data() { windowManagers(); }

    // Each window draws its own title bar and border, and the window manager draws nothing around it: the
    // outer frame is the window's own area, and the title bars come out alike under every window manager
    // (the first one tried gives the pictures the others must show): the countdown window's caption alone,
    // the settings dialog's icon, caption and close box.
    void showsTheWindowsAsDrawn()
    {
        static QMap<QString, QImage> firstSeen;
        QProcess program;
        startWhileWindowManagerSleeps(program, -1);
        for (const QString &title : {MainTitle, SettingsTitle}) {
            if (title == SettingsTitle)
                openSettings();
            QTRY_VERIFY_WITH_TIMEOUT(look->framedWindow(title).has_value(), ManagerDeadline);
            const xcb_window_t window = look->window(title);
            // Compared active: an inactive title is paler. A busy window manager may not activate a new
            // window of itself; it is asked to, as a taskbar would.
            QVERIFY(QTest::qWaitFor(
                [&] {
                    look->activate(window);
                    return QTest::qWaitFor([&] { return look->activeWindow() == window; }, 500);
                },
                ManagerDeadline));
            // The title bar: what lies above the client area. Below it, the seconds field's caret blinks.
            const forms::FormTable &form = title == MainTitle ? forms::mainForm() : forms::setForm();
            const auto titleBarOf = [&](const QImage &image) {
                return image.copy(0, 0, image.width(), inFramedWindow(form, {}).y());
            };
            // What the window holds: a compositing window manager (Mutter) shows a new picture on the screen
            // late, and on a busy machine now and then not for a long while.
            const auto titleBar = [&] { return titleBarOf(look->contents(window)); };
            QTRY_VERIFY_WITH_TIMEOUT(isDrawn(titleBar()), ManagerDeadline);
            QCOMPARE(look->framedWindow(title).value_or(QRect()), look->area(window));
            if (!firstSeen.contains(title))
                firstSeen.insert(title, titleBar());
            QTRY_VERIFY2_WITH_TIMEOUT(titleBar() == firstSeen.value(title), qPrintable(title), ManagerDeadline);
        }
        end(program);
    }

    void keepsItsSizeAtAFractionalScale_data() { windowManagers(); }

    // At 150 % Qt asks the window manager for size steps of two screen pixels. Both windows keep their own
    // sizes all the same, odd as they are: counted from nothing, the steps had each window manager round
    // one of them off by a pixel.
    void keepsItsSizeAtAFractionalScale()
    {
        QProcess program;
        startWhileWindowManagerSleeps(program, -1, atScale(1.5));
        const auto atScale = [](QSizeF size) { return (size * 1.5).toSize(); };
        QTRY_COMPARE_WITH_TIMEOUT(frameSize(MainTitle), std::optional(atScale(MainFrameSize)), ManagerDeadline);
        QVERIFY(look->clickUntil(look->window(MainTitle), (QPointF(windowPoints::SettingsLink) * 1.5).toPoint(),
                                 [&] { return look->window(SettingsTitle) != 0; }));
        QTRY_COMPARE_WITH_TIMEOUT(frameSize(SettingsTitle), std::optional(atScale(SettingsFrame.size())),
                                  ManagerDeadline);
        end(program);
    }

    void noticeStandsInTheScreenCentre_data() { windowManagers(); }

    // A notice stands in the middle of the screen wherever the countdown window stands, also where the
    // window manager attaches a modal box to its parent (GNOME's); it asks for no taskbar entry of its own
    // (taskbars list a box that is transient for the program as a whole), and it holds the program's input
    // while it shows: a press of the start button then opens no second notice, which would keep the first
    // one from closing.
    void noticeStandsInTheScreenCentre()
    {
        QProcess program;
        startWhileWindowManagerSleeps(program, -1);
        QTRY_VERIFY_WITH_TIMEOUT(look->framedWindow(MainTitle).has_value(), ManagerDeadline);
        const xcb_window_t main = look->window(MainTitle);
        const QPoint corner(40, 3);
        QVERIFY(QTest::qWaitFor(
            [&] {
                look->moveFrame(main, corner);
                return QTest::qWaitFor([&] { return frameCorner(MainTitle) == std::optional(corner); }, 500);
            },
            ManagerDeadline));
        // No time is set yet: the start button brings the notice that says so.
        QVERIFY(look->clickUntil(main, windowPoints::StartButton, [&] { return look->window(NoticeTitle) != 0; }));
        QTRY_VERIFY_WITH_TIMEOUT(look->framedWindow(NoticeTitle).has_value(), ManagerDeadline);
        const xcb_window_t notice = look->window(NoticeTitle);
        QFETCH(QString, manager);
        // Mutter lists every dialog without a window of its own in the taskbar, whatever it asks.
        if (!manager.startsWith(u"mutter"))
            QVERIFY(look->atomNames(notice, "_NET_WM_STATE").contains("_NET_WM_STATE_SKIP_TASKBAR"));
        const auto centred = [&] { return centredIn(look->screenSize(), look->framedWindow(NoticeTitle)->size()); };
        QTRY_COMPARE_WITH_TIMEOUT(look->framedWindow(NoticeTitle).value_or(QRect()), centred(), ManagerDeadline);
        // Brought forward from the taskbar, the countdown window stays below its notice. The window manager
        // answers its requests in order: once the window has moved a little after, it has answered this one.
        look->activate(main);
        look->moveFrame(main, corner + QPoint(1, 0));
        QTRY_COMPARE_WITH_TIMEOUT(frameCorner(MainTitle), std::optional(corner + QPoint(1, 0)), ManagerDeadline);
        QVERIFY(look->stacking().indexOf(notice) > look->stacking().indexOf(main));
        look->click(main, windowPoints::StartButton);
        look->requestClose(notice);
        QTRY_VERIFY_WITH_TIMEOUT(look->window(NoticeTitle) != notice, ManagerDeadline);
        QVERIFY2(!QTest::qWaitFor([&] { return look->window(NoticeTitle) != 0; }, NothingHappensWait),
                 "the press under the notice opened a second one");
        end(program);
    }

    void dragsByThePointersWay_data() { dragRows(); }

    // A caption dragged by the real pointer moves its window by exactly the pointer's way, and the dialog's
    // corner sizes it by it, whether the window manager moves windows by where the press says it was
    // (openbox), by where it finds the pointer (KWin, xfwm4, Mutter), or none runs and the frame moves the
    // window itself; at 150 % too, where the press's place is in screen pixels, not Qt's. While a notice
    // holds the program, the countdown window's caption starts no move.
    void dragsByThePointersWay()
    {
        QFETCH(double, scale);
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is needed");
        const auto onScreen = [scale](QPoint point) { return (QPointF(point) * scale).toPoint(); };
        QProcess program;
        startWhileWindowManagerSleeps(program, -1, atScale(scale));
        const auto shownArea = [&](const QString &title) {
            const xcb_window_t window = look->window(title);
            return window && look->isShown(window) ? look->area(window) : QRect();
        };
        // Once the window manager has taken it on: it places a window as it does.
        const auto placed = [&](const QString &title) {
            return !shownArea(title).isEmpty() &&
                   (windowManager.state() != QProcess::Running || look->framedWindow(title).has_value());
        };
        QTRY_VERIFY_WITH_TIMEOUT(placed(MainTitle), ManagerDeadline);
        const QRect main = shownArea(MainTitle);
        dragBy(MainTitle, onScreen(MainCaption), DragWay);
        QTRY_COMPARE_WITH_TIMEOUT(shownArea(MainTitle), main.translated(DragWay), ManagerDeadline);
        // A click on the caption that the window manager, stopped meanwhile, takes up only once the button
        // is up: the move it was handed ends with the click, and the window does not follow the pointer.
        const QRect clicked = shownArea(MainTitle);
        clickWhileWindowManagerSleeps(MainTitle, onScreen(MainCaption));
        for (int step = 1; step <= 4; ++step) {
            QVERIFY(look->movePointer(clicked.topLeft() + onScreen(MainCaption) + step * DragWay));
            QVERIFY(!QTest::qWaitFor([&] { return shownArea(MainTitle) != clicked; }, NothingHappensWait / 4));
        }

        QVERIFY(look->clickUntil(look->window(MainTitle), onScreen(windowPoints::SettingsLink),
                                 [&] { return look->window(SettingsTitle) != 0; }));
        QTRY_VERIFY_WITH_TIMEOUT(placed(SettingsTitle), ManagerDeadline);
        const QRect settings = shownArea(SettingsTitle);
        dragBy(SettingsTitle, onScreen(SettingsCaption), DragWay);
        QTRY_COMPARE_WITH_TIMEOUT(shownArea(SettingsTitle), settings.translated(DragWay), ManagerDeadline);
        const QRect moved = shownArea(SettingsTitle);
        // The top-left corner, outwards: the window manager keeps the other edges where they are. At 150 % it
        // sizes by steps of two screen pixels, which the way keeps to.
        dragBy(SettingsTitle, QPoint(0, 0), DragWay);
        QTRY_COMPARE_WITH_TIMEOUT(shownArea(SettingsTitle), moved.adjusted(DragWay.x(), DragWay.y(), 0, 0),
                                  ManagerDeadline);
        look->requestClose(look->window(SettingsTitle));
        QTRY_COMPARE_WITH_TIMEOUT(look->window(SettingsTitle), xcb_window_t(0), ManagerDeadline);

        // No time is set: the start button brings a notice, which is dragged for the first time.
        QVERIFY(look->clickUntil(look->window(MainTitle), onScreen(windowPoints::StartButton),
                                 [&] { return look->window(NoticeTitle) != 0; }));
        QTRY_VERIFY_WITH_TIMEOUT(placed(NoticeTitle), ManagerDeadline);
        const QRect notice = shownArea(NoticeTitle);
        dragBy(NoticeTitle, onScreen(NoticeCaption), DragWay);
        QTRY_COMPARE_WITH_TIMEOUT(shownArea(NoticeTitle), notice.translated(DragWay), ManagerDeadline);

        const QRect held = shownArea(MainTitle);
        dragBy(MainTitle, onScreen(MainCaption), DragWay, NoMove);
        QVERIFY(!QTest::qWaitFor([&] { return shownArea(MainTitle) != held; }, NothingHappensWait));
        end(program);
    }

    void keepsItsSizeWithoutAWindowManager_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::newRow("none") << QString();
    }

    // With no window manager any program may size any window. The countdown window, of a fixed frame, puts
    // its own size back at once, and never draws a picture of the size it was given; the settings dialog
    // takes a size down to its least one, its frame.
    void keepsItsSizeWithoutAWindowManager()
    {
        QProcess program;
        startWhileWindowManagerSleeps(program, -1);
        QTRY_VERIFY_WITH_TIMEOUT(look->window(MainTitle) && look->isShown(look->window(MainTitle)), ManagerDeadline);
        const xcb_window_t main = look->window(MainTitle);
        for (const QSize asked : {QSize(1, 1), GiantSize, QSize(500, 300)}) {
            look->resize(main, asked);
            QTRY_COMPARE_WITH_TIMEOUT(look->size(main), MainFrameSize, OutcomeDeadline);
        }
        // Its picture alone would have taken 4 GB.
        const qint64 peak = peakMemoryKilobytes(program);
        QVERIFY2(peak > 0 && peak < 1024 * 1024, qPrintable(QString::number(peak)));

        openSettings();
        QTRY_VERIFY_WITH_TIMEOUT(look->window(SettingsTitle) && look->isShown(look->window(SettingsTitle)),
                                 ManagerDeadline);
        const xcb_window_t settings = look->window(SettingsTitle);
        const QMargins frame =
            FrameGeometry::marginsOf(FrameStyle{.kind = FrameKind::Sizeable, .icon = true, .closeBox = true}, 1.0);
        look->resize(settings, QSize(1, 1));
        QTRY_COMPARE_WITH_TIMEOUT(look->size(settings),
                                  QSize(frame.left() + frame.right(), frame.top() + frame.bottom()), OutcomeDeadline);
        const QSize larger(400, 300);
        look->resize(settings, larger);
        QVERIFY(!QTest::qWaitFor([&] { return look->size(settings) != larger; }, NothingHappensWait));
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
        // KWin honours only the close bit of the hints: beyond what the countdown window's fixed size rules
        // out, it offers everything, minimising included.
        QTest::newRow("kwin") << QStringLiteral("kwin_x11 --replace")
                              << maximise + QList<QByteArray>{"_NET_WM_ACTION_RESIZE"} << QList<QByteArray>{};
        QTest::newRow("mutter") << QStringLiteral("mutter --x11 --replace --sm-disable")
                                << minimiseAndMaximise + QList<QByteArray>{"_NET_WM_ACTION_RESIZE"}
                                << minimiseAndMaximise;
    }

    // The rows of the drags: each window manager, none, and at 150 % the one that moves a window by the
    // place the program gives for the press (openbox).
    static void dragRows()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<double>("scale");
        QTest::newRow("openbox") << QStringLiteral("openbox --sm-disable") << 1.0;
        QTest::newRow("xfwm4") << QStringLiteral("xfwm4 --compositor=off") << 1.0;
        QTest::newRow("kwin") << QStringLiteral("kwin_x11 --replace") << 1.0;
        QTest::newRow("mutter") << QStringLiteral("mutter --x11 --replace --sm-disable") << 1.0;
        QTest::newRow("none") << QString() << 1.0;
        QTest::newRow("openbox at 150 %") << QStringLiteral("openbox --sm-disable") << 1.5;
    }

    static QProcessEnvironment atScale(double scale)
    {
        QProcessEnvironment settings;
        if (scale != 1.0)
            settings.insert(QStringLiteral("QT_FONT_DPI"), QString::number(int(96 * scale)));
        return settings;
    }

    enum DragOutcome { Moves, NoMove };

    // Presses the first button at `from`, a point of the window with this title, moves the real pointer by
    // `way` and lets go, as a hand does. Where a window manager runs, the press hands it the drag, telling
    // it where the pointer is on the screen: the pointer moves once the window manager holds it, as a hand
    // is never quicker than that. A drag that must not start hands nothing over.
    void dragBy(const QString &title, QPoint from, QPoint way, DragOutcome outcome = Moves)
    {
        const xcb_window_t window = look->window(title);
        const QPoint pressed = look->area(window).topLeft() + from;
        QVERIFY(look->movePointer(pressed));
        look->watchDragRequests();
        // Requests of earlier drags are done with.
        look->dragRequested(window);
        QVERIFY(look->pressButton());
        if (windowManager.state() == QProcess::Running && outcome == Moves) {
            std::optional<QPoint> handedOver;
            QVERIFY2(QTest::qWaitFor([&] { return (handedOver = look->dragRequested(window)).has_value(); },
                                     ManagerDeadline),
                     "no drag handed over");
            QCOMPARE(*handedOver, pressed);
            QVERIFY(QTest::qWaitFor([&] { return look->pointerHeld(); }, ManagerDeadline));
        } else if (outcome == NoMove) {
            QVERIFY2(!QTest::qWaitFor([&] { return look->dragRequested(window).has_value(); }, NothingHappensWait),
                     "a drag handed over");
        }
        QVERIFY(look->movePointer(pressed + way));
        QVERIFY(look->releaseButton());
    }

    // Clicks at `at`, a point of the window with this title, while the window manager is stopped; it is put
    // back to work once the program has answered both the press and the release.
    void clickWhileWindowManagerSleeps(const QString &title, QPoint at)
    {
        const xcb_window_t window = look->window(title);
        const auto managerId = pid_t(windowManager.processId());
        QVERIFY(look->movePointer(look->area(window).topLeft() + at));
        look->watchDragRequests();
        look->dragCancelled(window);
        if (managerId != 0)
            QVERIFY(::kill(-managerId, SIGSTOP) == 0);
        const bool clicked = look->pressButton() && look->releaseButton();
        if (managerId != 0)
            QVERIFY(::kill(-managerId, SIGCONT) == 0);
        QVERIFY(clicked);
        if (managerId != 0)
            QVERIFY2(QTest::qWaitFor([&] { return look->dragCancelled(window); }, ManagerDeadline),
                     "the drag handed over never ended");
    }

    // The most memory the program has held at once, from the kernel's count.
    static qint64 peakMemoryKilobytes(const QProcess &program)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        const QRegularExpressionMatch peak =
            QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+)")).match(QString::fromLatin1(status.readAll()));
        return peak.hasMatch() ? peak.captured(1).toLongLong() : -1;
    }

    // What every window manager is started with: the test's display, its own empty settings, except for
    // GNOME's attached modal dialogs, which GNOME Shell turns on and Mutter alone leaves off. KWin
    // composites with OpenGL, which Xvfb has only in software: it runs uncomposited, as it may.
    QProcessEnvironment managerSession()
    {
        QProcessEnvironment environment = sessionOn(display->name());
        QDir(configHome.path()).mkpath(QStringLiteral("glib-2.0/settings"));
        QFile keyfile(configHome.filePath(QStringLiteral("glib-2.0/settings/keyfile")));
        if (keyfile.open(QIODevice::WriteOnly))
            keyfile.write("[org/gnome/mutter]\nattach-modal-dialogs=true\n");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
        return environment;
    }

    static void startInGroup(QProcess &process, const QString &program, const QStringList &arguments)
    {
        endsWithTheTest(process, true);
        process.start(program, arguments);
    }

    // Stopped or not, the whole group ends.
    static void endGroup(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        const auto group = -pid_t(process.processId());
        ::kill(group, SIGCONT);
        ::kill(group, SIGTERM);
        if (!process.waitForFinished(10000))
            ::kill(group, SIGKILL);
        process.waitForFinished();
    }

    // The window manager is stopped while the program starts and put back to work `lateness` ms after
    // the program's window exists: it frames the window late, on purpose. A negative lateness leaves it
    // at work, as the first start after the window manager's own start must: stopped while it still sets
    // itself up, openbox may never take the window on.
    void startWhileWindowManagerSleeps(QProcess &program, int lateness,
                                       const QProcessEnvironment &settings = QProcessEnvironment())
    {
        const auto managerId = pid_t(windowManager.processId());
        QVERIFY(lateness < 0 || managerId != 0);
        if (managerId != 0)
            QVERIFY(::kill(-managerId, lateness < 0 ? SIGCONT : SIGSTOP) == 0);
        // Stopped while it holds the whole server (xfwm4 grabs it while framing), the window manager would
        // hold up this test's own requests too, and the wake-up below would never come: a thread of its own
        // puts it back to work after a few seconds whatever the test sees.
        if (lateness >= 0)
            resumers.emplace_back([managerId] {
                std::this_thread::sleep_for(std::chrono::seconds(3));
                ::kill(-managerId, SIGCONT);
            });
        QProcessEnvironment environment = sessionOn(display->name());
        environment.insert(settings);
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QFileInfo(QStringLiteral(PROGRAM_FILE)).path());
        endsWithTheTest(program);
        program.start(QStringLiteral(PROGRAM_FILE), {});
        const bool created = QTest::qWaitFor([&] { return look->window(MainTitle) != 0; }, ManagerDeadline);
        if (lateness >= 0)
            QTimer::singleShot(lateness, [managerId] { ::kill(-managerId, SIGCONT); });
        QVERIFY(created);
    }

    static void end(QProcess &program)
    {
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
    }

    // The corner and the size of a window's outer frame; none before the window manager has framed it, which
    // would otherwise read as a frame at the screen's origin.
    std::optional<QPoint> frameCorner(const QString &title)
    {
        const std::optional<QRect> frame = look->framedWindow(title);
        return frame ? std::optional(frame->topLeft()) : std::nullopt;
    }
    std::optional<QSize> frameSize(const QString &title)
    {
        const std::optional<QRect> frame = look->framedWindow(title);
        return frame ? std::optional(frame->size()) : std::nullopt;
    }

    void openSettings()
    {
        QVERIFY(look->clickUntil(look->window(MainTitle), windowPoints::SettingsLink,
                                 [&] { return look->window(SettingsTitle) != 0; }));
    }

    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<X11Look> look;
    QTemporaryDir configHome;
    QProcess sessionBus;
    QProcess windowManager;
    std::vector<std::jthread> resumers;
};

ORVANDEL_TEST_MAIN(TestWindowManagers)
#include "test_WindowManagers.moc"
