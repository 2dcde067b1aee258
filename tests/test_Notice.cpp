#include "MessageBoxLook.h"
#include "TestSupport.h"
#include "WindowPoints.h"
#include "X11Look.h"
#include "platform/ErrorBox.h"
#include "platform/Notice.h"
#include "platform/QtText.h"
#include "platform/forms/Fonts.h"
#include "platform/frame/DrawnFrame.h"
#include "platform/frame/FramePlacement.h"
#include "rules/PlatformTexts.h"
#include "rules/Texts.h"

#include <QScopeGuard>
#include <QStandardPaths>

namespace {
const QString BoxTitle = shownTexts::boxTitle();
const QString MainTitle = shownTexts::mainCaption();
const QString SettingsTitle = shownTexts::settingsCaption();

QRect centredIn(const QSize &screen, const QSize &frame)
{
    return {QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2), frame};
}

QString countTitle(int seconds) { return QString::number(seconds) + toQString(texts::ProgramSuffix); }

} // namespace

class TestNotice : public QObject {
    Q_OBJECT
private slots:
    // Boxes stand in the middle of the primary screen by their outer frame, short or long.
    void centredByOuterFrame_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << toQString(texts::ExpiredNotice);
        QTest::newRow("several lines") << QStringLiteral("一行目\n二行目\n三行目\n四行目");
    }

    void centredByOuterFrame()
    {
        QFETCH(QString, text);
        QRect frame;
        QMargins drawnFrame;
        respondToModals([&] { showNotice(text); },
                        [&](QWidget *box) {
                            QVERIFY(QTest::qWaitForWindowExposed(box));
                            frame = box->frameGeometry();
                            drawnFrame = box->contentsMargins();
                            box->close();
                        });
        QVERIFY(!drawnFrame.isNull());
        QCOMPARE(frame, centredOnPrimaryScreen(frame.size()));
    }

    // A window manager tells the frame only once the box is on the screen. The program, started where
    // there is no cls.bmp, shows its error box first thing; both processes end with their QProcess.
    void centredByOuterFrameUnderWindowManager()
    {
        const QString windowManager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        const VirtualDisplay display;
        if (windowManager.isEmpty() || display.name().isEmpty())
            QSKIP("Xvfb and openbox are needed");
        const QProcessEnvironment environment = sessionOn(display.name());
        QProcess manager;
        manager.setProcessEnvironment(environment);
        endsWithTheTest(manager);
        manager.start(windowManager, {QStringLiteral("--sm-disable")});
        X11Look look(display.name());
        QTRY_VERIFY_WITH_TIMEOUT(look.windowManagerRuns(), 30000);

        const auto folder = enterScratchFolder();
        QProcess program;
        program.setProcessEnvironment(environment);
        endsWithTheTest(program);
        program.start(QStringLiteral(PROGRAM_FILE), {});
        QTRY_VERIFY_WITH_TIMEOUT(look.framedWindow(BoxTitle).has_value(), 30000);
        const auto centred = [&] { return centredIn(look.screenSize(), look.framedWindow(BoxTitle)->size()); };
        QTRY_COMPARE_WITH_TIMEOUT(look.framedWindow(BoxTitle).value_or(QRect()), centred(), 30000);
    }

    // Each box as Windows draws it: the message on white, OK at the right of a grey strip below, the text
    // 12 pixels in from the left without an icon and right of the stop icon with one, the whole caption
    // shown however short the message, a long message wrapped, not run off the screen.
    void laidOutAsWindows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stopIcon");
        QTest::newRow("expired") << toQString(texts::ExpiredNotice) << false;
        QTest::newRow("stopped") << toQString(texts::StoppedNotice) << false;
        QTest::newRow("no time") << toQString(texts::NoTimeNotice) << false;
        QTest::newRow("error") << toQString(platformTexts::NoTimer) << true;
        QTest::newRow("long error") << QString(400, u'長') << true;
    }

    void laidOutAsWindows()
    {
        QFETCH(QString, text);
        QFETCH(bool, stopIcon);
        const auto show = [&] {
            if (stopIcon)
                showErrorBox(std::runtime_error(text.toStdString()));
            else
                showNotice(text);
        };
        respondToModals(show, [&](QWidget *modal) {
            auto *box = qobject_cast<MessageBox *>(modal);
            const auto answered = qScopeGuard([modal] { modal->close(); });
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            const auto seen = messageBoxLook::partsIn(box->grab().toImage());
            QVERIFY(seen);
            const QSize client = box->contentsRect().size();
            QVERIFY(messageBoxLook::laidOutAsWindowsDoes(*seen, client));
            QCOMPARE(seen->stopIcon, stopIcon);
            // The first ink of a line lies a pixel or two right of where the text starts.
            const int textStart = stopIcon ? 25 + 32 + 10 : 12;
            QVERIFY2(seen->textLeft >= textStart && seen->textLeft <= textStart + 3,
                     qPrintable(QString::number(seen->textLeft)));
            QVERIFY(box->width() <= box->screen()->geometry().width());
            const auto *frame = box->findChild<DrawnFrame *>();
            const QString title = box->windowTitle();
            QCOMPARE(frame->fontMetrics().elidedText(title, Qt::ElideRight, frame->geometryNow().title().width()),
                     title);
        });
    }

    // Enter and Esc both answer OK, as in the system's boxes.
    void enterAndEscapeClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void enterAndEscapeClose()
    {
        QFETCH(int, key);
        bool closed = false;
        respondToModals([] { showNotice(toQString(texts::ExpiredNotice)); },
                        [&](QWidget *box) {
                            QVERIFY(QTest::qWaitForWindowExposed(box));
                            QTest::keyClick(box, Qt::Key(key));
                            closed = QTest::qWaitFor([box] { return !box->isVisible(); }, OutcomeDeadline);
                            if (!closed)
                                box->close();
                        });
        QVERIFY(closed);
    }

    // On an X server without a compositor, what a box shows is what the screen shows: each box, read from
    // the root window as it opens, is painted there at once and laid out as Windows does, with no window
    // manager and under openbox. The photographs are kept in PHOTOGRAPHS_DIR.
    void paintedOnTheScreen_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QString>("box");
        for (const QString &manager : {QString(), QStringLiteral("openbox")})
            for (const QString &box : {QStringLiteral("error"), QStringLiteral("no time"), QStringLiteral("stopped"),
                                       QStringLiteral("expired")})
                QTest::addRow("%s, %s", manager.isEmpty() ? "none" : qPrintable(manager), qPrintable(box))
                    << manager << box;
    }

    void paintedOnTheScreen()
    {
        QFETCH(QString, manager);
        QFETCH(QString, box);
        const VirtualDisplay display;
        const QString managerFile = manager.isEmpty() ? QString() : QStandardPaths::findExecutable(manager);
        if (display.name().isEmpty() || (!manager.isEmpty() && managerFile.isEmpty()) ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("Xvfb, xdotool and the window manager are needed");
        X11Look look(display.name());
        QProcess windowManager;
        if (!manager.isEmpty()) {
            windowManager.setProcessEnvironment(sessionOn(display.name()));
            endsWithTheTest(windowManager);
            windowManager.start(managerFile, {QStringLiteral("--sm-disable")});
            QTRY_VERIFY_WITH_TIMEOUT(look.windowManagerRuns(), 30000);
        }
        // Without the picture the program starts with its error box.
        const auto folder = enterScratchFolder(box != u"error");
        QProcess program;
        program.setProcessEnvironment(sessionOn(display.name()));
        endsWithTheTest(program);
        program.start(QStringLiteral(PROGRAM_FILE), {});
        if (box != u"error") {
            QTRY_VERIFY_WITH_TIMEOUT(look.window(MainTitle) && look.isShown(look.window(MainTitle)), 30000);
            const xcb_window_t main = look.window(MainTitle);
            if (box == u"stopped") {
                setSeconds(look, main, {}, 60);
                // The window has taken clicks by now; a second click before the first tick would stop it.
                look.click(main, windowPoints::StartButton);
                QTRY_VERIFY_WITH_TIMEOUT(look.window(countTitle(59)), 30000);
            } else if (box == u"expired") {
                setSeconds(look, main, "1", 1);
            }
            look.click(main, windowPoints::StartButton);
        }
        QTRY_VERIFY_WITH_TIMEOUT(look.window(BoxTitle) && look.isShown(look.window(BoxTitle)), 30000);
        const xcb_window_t shown = look.window(BoxTitle);
        QImage picture;
        const auto painted = [&] {
            picture = look.onScreen(shown);
            return messageBoxLook::paintedAsWindowsDoes(picture);
        };
        const bool wasPainted = QTest::qWaitFor(painted, OutcomeDeadline);
        QString name = QStringLiteral("%1-%2").arg(manager.isEmpty() ? QStringLiteral("none") : manager, box);
        QDir().mkpath(QStringLiteral(PHOTOGRAPHS_DIR));
        picture.save(QStringLiteral(PHOTOGRAPHS_DIR "/") + name.replace(u' ', u'-') + QStringLiteral(".png"));
        QVERIFY2(wasPainted, "the box is not drawn on the screen as Windows draws it");
    }

private:
    // Sets the count in the settings dialog, typing `keys` once into each opening over the seconds it shows
    // selected, until the countdown window's title shows `seconds`. OK is clicked until the dialog goes: a
    // dialog only just shown may not take clicks yet, and keys typed again into one still open would add up.
    static void setSeconds(X11Look &look, xcb_window_t main, const QByteArray &keys, int seconds)
    {
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (!look.clickUntil(
                        main, windowPoints::SettingsLink, [&] { return look.window(SettingsTitle) != 0; }, 30000))
                    return false;
                const xcb_window_t dialog = look.window(SettingsTitle);
                if (!keys.isEmpty() && !look.typeInto(dialog, QString::fromLatin1(keys)))
                    return false;
                const bool closed = QTest::qWaitFor(
                    [&] {
                        look.click(dialog, windowPoints::SettingsOK);
                        return QTest::qWaitFor([&] { return look.window(SettingsTitle) == 0; }, 300);
                    },
                    30000);
                return closed && QTest::qWaitFor([&] { return look.window(countTitle(seconds)) != 0; }, 1000);
            },
            30000));
    }
};

ORVANDEL_TEST_MAIN(TestNotice)
#include "test_Notice.moc"
