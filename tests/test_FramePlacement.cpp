#include "TestSupport.h"
#include "platform/frame/FramePlacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {
// As the program's windows: one that draws its frame itself.
struct FramelessWindow : QWidget {
    FramelessWindow() { setWindowFlag(Qt::FramelessWindowHint); }
};
} // namespace

// Runs on two screens side by side: 640 x 480 at (0, 0) and 800 x 600 at (640, 0).
class TestFramePlacement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

    void pulledOnto_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("expected");
        // on an area of 400 x 300 at (100, 50)
        QTest::newRow("inside stays") << QRect(150, 60, 174, 152) << QRect(150, 60, 174, 152);
        QTest::newRow("touching the corner stays") << QRect(326, 198, 174, 152) << QRect(326, 198, 174, 152);
        QTest::newRow("below comes up") << QRect(150, 589, 174, 152) << QRect(150, 198, 174, 152);
        QTest::newRow("right comes left") << QRect(450, 60, 174, 152) << QRect(326, 60, 174, 152);
        QTest::newRow("above and left come in") << QRect(-20, 0, 174, 152) << QRect(100, 50, 174, 152);
        QTest::newRow("too large keeps its corner on") << QRect(300, 200, 500, 400) << QRect(100, 50, 500, 400);
        QTest::newRow("one pixel over") << QRect(327, 199, 174, 152) << QRect(326, 198, 174, 152);
    }

    void pulledOnto()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, expected);
        QCOMPARE(::pulledOnto(frame, QRect(100, 50, 400, 300)), expected);
    }

    // The window, its own outer frame, gets the place and size; the screen is the one under the frame's
    // corner, or the window's own where no screen is.
    void firstShowing_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("fits on the left screen") << QRect(290, 200, 174, 152) << QRect(290, 200, 174, 152);
        QTest::newRow("below the left screen") << QRect(290, 589, 174, 152) << QRect(290, 328, 174, 152);
        QTest::newRow("sticks out of the right screen") << QRect(1400, 500, 174, 152) << QRect(1266, 448, 174, 152);
        QTest::newRow("fits on the right screen") << QRect(700, 500, 174, 100) << QRect(700, 500, 174, 100);
    }

    void firstShowing()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, expected);
        FramelessWindow window;
        placeWhenFirstShown(&window, frame);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.frameGeometry(), expected);
    }

    // Once shown, the window stays where the user puts it, also off the screen.
    void laterShowingsKeepTheUsersPlace()
    {
        FramelessWindow window;
        placeWhenFirstShown(&window, QRect(290, 200, 174, 152));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect moved(400, 420, 200, 120);
        window.move(moved.topLeft());
        window.resize(moved.size());
        const QRect frame = window.frameGeometry();
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.frameGeometry(), frame);
        QCOMPARE(window.size(), moved.size());
    }
};

ORVANDEL_TEST_MAIN(TestFramePlacement)
#include "test_FramePlacement.moc"
