#include "TestSupport.h"
#include "controls/URLLabel.h"
#include "forms/Unit_Main.h"
#include "platform/CursorDrawing.h"
#include "platform/CursorTable.h"
#include "platform/ShellOpen.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QBitmap>
#include <QDialog>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

namespace {
const QColor RestColor(0, 0, 255);
const QColor TestHotColor(0, 160, 0);
const QColor TestPushedColor(200, 0, 200);
const QSize LabelSize(100, 20);
const QPoint LabelCentre(50, 10);
// Inside the host window, away from the label.
const QPoint AwayFromLabel(-40, -40);
// Outside the host window.
const QPoint OutsideWindow(-150, -130);

// The hand, rows 1 to 26 and columns 0 to 18 of the 32 x 32 cursor; every other pixel is transparent.
constexpr int HandTopRow = 1;
const QStringList HandDrawing = {
    ".......BB..........", "......BWWB.........", "......BWWB.........", "......BWWB.........", "......BWWBBB.......",
    "......BWWBWW.BB....", "......BWWBWWBWW.BB.", "......BWWBWWBWWBWWB", "..BBB.BWWBWWBWWBWWB", "..BWWBWWWWWWWWWBWWB",
    "..BWWWBWWWWWWWWWWWB", "...BWWBWWWWWWWWWWWB", "....BWWWWWWWWWWWWWB", "....BWWWWWWWWWWWWB.", ".....BWWWWWWWWWWWB.",
    ".....BWWWWWWWWWWB..", "......BWWWWWWWWWB..", "......BWWWWWWWWB...", ".......BWWWWWWWB...", ".......BWWWWWWWB...",
    ".......BBBBBBBBB...", "......BBBBBBBBBBB..", "......BBBBBBBBBBB..", ".......BBBBBBBBB...", ".......BWWWWWWWB...",
    "........BBBBBBB....",
};

QChar drawnPixel(int x, int y)
{
    const int row = y - HandTopRow;
    if (row < 0 || row >= HandDrawing.size() || x >= HandDrawing[row].size())
        return u'.';
    return HandDrawing[row][x];
}

// What a cursor shows at one pixel, read back from its bitmap and mask.
QChar cursorPixel(const QImage &bitmap, const QImage &mask, int x, int y)
{
    const bool drawn = mask.pixel(x, y) == qRgb(0, 0, 0);
    const bool black = bitmap.pixel(x, y) == qRgb(0, 0, 0);
    if (!drawn)
        return black ? u'?' : u'.';
    return black ? u'B' : u'W';
}

bool isHand(const QCursor &cursor)
{
    return cursor.shape() == Qt::BitmapCursor && cursor.hotSpot() == QPoint(7, 1) &&
           cursor.bitmap().size() == QSize(32, 32);
}

QColor fontColor(const QWidget *label) { return label->palette().color(QPalette::WindowText); }

void showFontColor(QWidget *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QString colourName(const QColor &color)
{
    if (color == RestColor)
        return QStringLiteral("rest");
    if (color == TestHotColor)
        return QStringLiteral("hot");
    if (color == TestPushedColor)
        return QStringLiteral("pushed");
    return color.name();
}

Qt::MouseButton buttonNamed(QStringView letter)
{
    if (letter == u"L")
        return Qt::LeftButton;
    return letter == u"R" ? Qt::RightButton : Qt::MiddleButton;
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

class TestURLLabel : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> host;
    TURLLabel *label = nullptr;
    QStringList log;
    QList<QUrl> opened;

    // Moves the pointer the way the window system would; Qt turns it into moves, enters and leaves.
    void pointTo(QWidget *widget, QPoint point)
    {
        QCursor::setPos(widget->mapToGlobal(point));
        QCoreApplication::processEvents();
    }

    QPoint pointerInHost() const { return host->mapFromGlobal(QCursor::pos()); }

    // One step of a script: "in", "out", "exit" (the window), or "press:B", "release:B", "dclick:B"
    // with B one of L, R, M.
    void perform(const QString &step)
    {
        const QStringList parts = step.split(u':');
        QWindow *window = host->windowHandle();
        if (step == QStringLiteral("in"))
            pointTo(label, LabelCentre);
        else if (step == QStringLiteral("out"))
            pointTo(label, AwayFromLabel);
        else if (step == QStringLiteral("exit"))
            pointTo(label, OutsideWindow);
        else if (parts[0] == QStringLiteral("press"))
            QTest::mousePress(window, buttonNamed(parts[1]), {}, pointerInHost());
        else if (parts[0] == QStringLiteral("release"))
            QTest::mouseRelease(window, buttonNamed(parts[1]), {}, pointerInHost());
        else if (parts[0] == QStringLiteral("dclick"))
            QTest::mouseDClick(window, buttonNamed(parts[1]), {}, pointerInHost());
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }

    void run(const QString &steps)
    {
        for (const QString &step : steps.split(u' ')) {
            perform(step);
            log.append(colourName(fontColor(label)));
        }
    }

    void showHost(QWidget *window)
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

private slots:
    void init()
    {
        log.clear();
        opened.clear();
        installUrlOpener([this](const QUrl &url) {
            opened.append(url);
            log.append(QStringLiteral("open@") + colourName(fontColor(label)));
        });
        host = std::make_unique<QWidget>();
        host->resize(300, 200);
        label = new TURLLabel(host.get());
        label->setGeometry(QRect(QPoint(100, 80), LabelSize));
        label->setText(QStringLiteral("https://example.org/"));
        showFontColor(label, RestColor);
        label->setHotColor(TestHotColor);
        label->setPushedColor(TestPushedColor);
        connect(label, &TURLLabel::clicked, this,
                [this] { log.append(QStringLiteral("click@") + colourName(fontColor(label))); });
        // A window shown under the pointer would start with the label hovered.
        host->move(100, 100);
        QCursor::setPos(0, 0);
        showHost(host.get());
        pointTo(label, AwayFromLabel);
    }

    void cleanup() { host.reset(); }

    void defaults()
    {
        const TURLLabel fresh;
        QCOMPARE(fresh.property("Cursor").toInt(), 32761);
        QCOMPARE(fresh.property("Executable").toBool(), false);
        QCOMPARE(fresh.property("HotTrack").toBool(), true);
        QCOMPARE(fresh.property("HotColor").value<QColor>(), QColor(0, 255, 255));
        QCOMPARE(fresh.property("PushedColor").value<QColor>(), QColor(255, 0, 0));
    }

    // Each step is followed by the colour it leaves; "click@" and "open@" show the colour at that moment. The
    // colour rule itself is the shared one, tested in rules/tests/test_HotTracking.cpp; these rows hold what
    // the Qt label adds: the events Qt sends it (a leave and an enter while a button is held, the window's
    // own leave), which button clicks, and the opening at every press.
    void followsThePointer_data()
    {
        QTest::addColumn<bool>("hotTrack");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, bool hotTrack, bool executable, const char *steps, const char *expected) {
            QTest::newRow(name) << hotTrack << executable << QString::fromLatin1(steps)
                                << QString::fromLatin1(expected);
        };
        row("left click", true, false, "in press:L release:L out", "hot pushed click@pushed hot rest");
        row("press, away, release", true, false, "in press:L out release:L", "hot pushed rest rest");
        row("press, away, back, release", true, false, "in press:L out in release:L out",
            "hot pushed rest hot click@hot hot rest");
        row("press, out of the window, back, release", true, false, "in press:L exit in release:L out",
            "hot pushed rest hot click@hot hot rest");
        row("hover, out of the window, back", true, false, "in exit in exit", "hot rest hot rest");
        row("right press", true, false, "in press:R release:R out", "hot pushed hot rest");
        row("middle press", true, false, "in press:M release:M out", "hot pushed hot rest");
        row("opens at a left press", true, true, "in press:L release:L", "hot open@pushed pushed click@pushed hot");
        row("opens at a right press", true, true, "in press:R release:R", "hot open@pushed pushed hot");
        row("opens at a middle press", true, true, "in press:M release:M", "hot open@pushed pushed hot");
        row("double click opens twice", true, true, "in dclick:L",
            "hot open@pushed click@pushed open@pushed click@pushed hot");
        row("opens without hot tracking", false, true, "in press:L release:L", "rest open@rest rest click@rest rest");
    }

    void followsThePointer()
    {
        QFETCH(bool, hotTrack);
        QFETCH(bool, executable);
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        label->setHotTrack(hotTrack);
        label->setExecutable(executable);
        run(steps);
        QCOMPARE(log.join(u' '), expected);
    }

    void modalDialogFromClick_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("closed from the keyboard") << "stay"
                                                  << "out in out"
                                                  << "hot rest hot rest";
        QTest::newRow("pointer left while it was open") << "leave"
                                                        << "in out in out"
                                                        << "rest hot rest hot rest";
        QTest::newRow("window system's enter after the release") << "late enter"
                                                                 << "out in out"
                                                                 << "hot rest hot rest";
    }

    // A click opens a modal dialog, closed from the keyboard: "stay" leaves the pointer on the label,
    // "leave" moves it away meanwhile. Qt sends the blocked window a Leave when the dialog opens and an
    // Enter once it has closed; "late enter" gives them in the order of X11, where that Enter comes from
    // the server only after the release. The colours follow the pointer afterwards as before.
    void modalDialogFromClick()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        QWindow *window = host->windowHandle();
        QDialog modal(host.get());
        if (dialog == u"late enter") {
            connect(label, &TURLLabel::clicked, this, [window] {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(window, &leave);
            });
        } else {
            connect(label, &TURLLabel::clicked, &modal, &QDialog::exec);
        }
        perform(QStringLiteral("in"));
        respondToModals([&] { run(QStringLiteral("press:L release:L")); },
                        [&](QWidget *open) {
                            if (dialog == u"leave")
                                pointTo(label, AwayFromLabel);
                            QTest::keyClick(open, Qt::Key_Escape);
                        });
        if (dialog == u"late enter") {
            QEnterEvent enter(pointerInHost(), pointerInHost(), QCursor::pos());
            QCoreApplication::sendEvent(window, &enter);
        }
        log = QStringList{colourName(fontColor(label))};
        run(steps);
        QCOMPARE(log.join(u' '), expected);
    }

    // To a screen reader the label is a link named by its caption, whose press action clicks it once the
    // action has returned: the click's handler may open a modal dialog, and the screen reader waits for the
    // action's answer.
    void screenReaderPressesTheLink()
    {
        QAccessibleInterface *link = QAccessible::queryAccessibleInterface(label);
        QVERIFY(link && link->actionInterface());
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), label->text());
        QCOMPARE(link->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        QSignalSpy clicks(label, &TURLLabel::clicked);
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(clicks.count(), 1, OutcomeDeadline);
        QVERIFY(!QTest::qWaitFor([&] { return clicks.count() > 1; }, NothingHappensWait));
    }

    // The release is sent at the label's centre; only where the pointer is by then decides the colour.
    void releaseLooksWherePointerIsNow_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QString>("colour");
        QTest::newRow("top left corner") << QPoint(0, 0) << "hot";
        QTest::newRow("bottom right pixel") << QPoint(LabelSize.width() - 1, LabelSize.height() - 1) << "hot";
        QTest::newRow("right edge") << QPoint(LabelSize.width(), 0) << "rest";
        QTest::newRow("bottom edge") << QPoint(0, LabelSize.height()) << "rest";
        QTest::newRow("left of it") << QPoint(-1, 5) << "rest";
        QTest::newRow("above it") << QPoint(5, -1) << "rest";
    }

    void releaseLooksWherePointerIsNow()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QString, colour);
        QSignalSpy clicks(label, &TURLLabel::clicked);
        QWindow *window = host->windowHandle();
        const QPoint centre = label->mapTo(host.get(), LabelCentre);
        perform(QStringLiteral("in"));
        QTest::mousePress(window, Qt::LeftButton, {}, centre);
        pointTo(label, pointer);
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre);
        QCOMPARE(colourName(fontColor(label)), colour);
        QCOMPARE(clicks.count(), 1);
    }

    // What the label paints is the colour it shows: hot under the pointer, its own once the pointer went.
    void paintsTheColourItShows()
    {
        const auto pixelsOf = [&](const QColor &colour) {
            const QImage image = label->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixelColor(x, y) == colour;
            return count;
        };
        perform(QStringLiteral("in"));
        QVERIFY(pixelsOf(TestHotColor) > 0);
        QCOMPARE(pixelsOf(RestColor), 0);
        perform(QStringLiteral("out"));
        QVERIFY(pixelsOf(RestColor) > 0);
        QCOMPARE(pixelsOf(TestHotColor), 0);
    }

    void opensCaptionAsAddress_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("web address") << "https://example.org/a?b=c"
                                     << QUrl(QStringLiteral("https://example.org/a?b=c"));
        QTest::newRow("absolute file") << "/tmp/notes.txt" << QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt"));
        QTest::newRow("relative file") << "notes.txt"
                                       << QUrl::fromLocalFile(QDir::current().absoluteFilePath("notes.txt"));
        QTest::newRow("empty caption") << "" << QUrl();
    }

    void opensCaptionAsAddress()
    {
        QFETCH(QString, caption);
        QFETCH(QUrl, url);
        label->setExecutable(true);
        label->setText(caption);
        run(QStringLiteral("in press:L"));
        QCOMPARE(opened, QList<QUrl>{url});
        perform(QStringLiteral("release:L"));
    }

    void settersRepaintOnlyOnChange_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("repaints");
        QTest::newRow("same HotColor") << QByteArray("HotColor") << QVariant(TestHotColor) << false;
        QTest::newRow("new HotColor") << QByteArray("HotColor") << QVariant(QColor(Qt::yellow)) << true;
        QTest::newRow("same PushedColor") << QByteArray("PushedColor") << QVariant(TestPushedColor) << false;
        QTest::newRow("new PushedColor") << QByteArray("PushedColor") << QVariant(QColor(Qt::yellow)) << true;
        QTest::newRow("same HotTrack") << QByteArray("HotTrack") << QVariant(true) << false;
        QTest::newRow("new HotTrack") << QByteArray("HotTrack") << QVariant(false) << true;
    }

    void settersRepaintOnlyOnChange()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(bool, repaints);
        PaintCounter counter;
        label->installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.paints = 0;
        QVERIFY(label->setProperty(property, value));
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints > 0, repaints);
        QCOMPARE(label->property(property), value);
        QCOMPARE(fontColor(label), RestColor);
    }

    void handCursorMatchesDrawing()
    {
        const QCursor hand = cursorFor(TURLLabel::HandCursorNumber);
        QVERIFY(isHand(hand));
        const QImage bitmap = hand.bitmap().toImage();
        const QImage mask = hand.mask().toImage();
        QCOMPARE(mask.size(), QSize(32, 32));
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (cursorPixel(bitmap, mask, x, y) != drawnPixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs").arg(x).arg(y)));
            }
        }
        QCOMPARE(label->cursor(), hand);
    }

    void handStaysWithoutHotTracking()
    {
        label->setHotTrack(false);
        run(QStringLiteral("in press:L"));
        QVERIFY(isHand(label->cursor()));
        perform(QStringLiteral("release:L"));
    }

    void everyLabelRegistersTheHandAgain()
    {
        registerCursor(TURLLabel::HandCursorNumber, QCursor(Qt::CrossCursor));
        const TURLLabel afterReplacement;
        QVERIFY(isHand(cursorFor(TURLLabel::HandCursorNumber)));
        registerCursor(TURLLabel::HandCursorNumber, std::nullopt);
        const TURLLabel afterRemoval;
        QVERIFY(isHand(cursorFor(TURLLabel::HandCursorNumber)));
        QVERIFY(isHand(afterRemoval.cursor()));
    }

    void showsWhatIsRegisteredUnderItsNumber()
    {
        registerCursor(TURLLabel::HandCursorNumber, QCursor(Qt::CrossCursor));
        perform(QStringLiteral("in"));
        QCOMPARE(label->cursor().shape(), Qt::CrossCursor);
        registerCursor(TURLLabel::HandCursorNumber, std::nullopt);
        run(QStringLiteral("out in"));
        QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
        label->setCursorNumber(1);
        QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
    }

    void brokenDrawingsLoadNothing_data()
    {
        QTest::addColumn<QByteArray>("drawing");
        QTest::newRow("nothing") << QByteArray("# only a comment\n");
        QTest::newRow("no hot spot") << QByteArray("BW.\nBW.\n");
        QTest::newRow("hot spot outside") << QByteArray("hotspot 3 0\nBW.\n");
        QTest::newRow("hot spot not a number") << QByteArray("hotspot x 0\nBW.\n");
        QTest::newRow("rows of two lengths") << QByteArray("hotspot 0 0\nBW.\nBW\n");
        QTest::newRow("unknown pixel") << QByteArray("hotspot 0 0\nBWX\n");
        QTest::newRow("no rows") << QByteArray("hotspot 0 0\n");
    }

    void brokenDrawingsLoadNothing()
    {
        QFETCH(QByteArray, drawing);
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("cursor.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(drawing);
        file.close();
        QVERIFY(!loadCursorDrawing(file.fileName()));
    }

    void smallDrawingLoads()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("cursor.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# a comment\nhotspot 2 1\n\nB.W\nWB.\n");
        file.close();
        const std::optional<QCursor> cursor = loadCursorDrawing(file.fileName());
        QVERIFY(cursor);
        QCOMPARE(cursor->hotSpot(), QPoint(2, 1));
        const QImage bitmap = cursor->bitmap().toImage();
        const QImage mask = cursor->mask().toImage();
        QString pixels;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x)
                pixels += cursorPixel(bitmap, mask, x, y);
        }
        QCOMPARE(pixels, QStringLiteral("B.WWB."));
    }

    void missingCursorLeavesTheDefaultArrow()
    {
        const int number = 4242;
        registerCursor(number, QCursor(Qt::CrossCursor));
        registerCursor(number, loadCursorDrawing(QStringLiteral(":/cursors/NOSUCHCURSOR")));
        QCOMPARE(cursorFor(number).shape(), Qt::ArrowCursor);
    }

    // The countdown window's link: red under the pointer and while pressed, blue otherwise.
    void countdownWindowLink()
    {
        TfrmMain window;
        showHost(&window);
        TURLLabel *link = window.URLSetting;
        QCOMPARE(link->isExecutable(), false);
        const QColor blue(0, 0, 255);
        const QColor red(255, 0, 0);
        QCOMPARE(fontColor(link), blue);
        pointTo(link, QPoint(2, 2));
        QCOMPARE(fontColor(link), red);
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, link->mapTo(&window, QPoint(2, 2)));
        QCOMPARE(fontColor(link), red);
        pointTo(link, QPoint(-5, -5));
        QCOMPARE(fontColor(link), blue);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, link->mapTo(&window, QPoint(-5, -5)));
        QCOMPARE(fontColor(link), blue);
    }
};

ORVANDEL_TEST_MAIN(TestURLLabel)
#include "test_URLLabel.moc"
