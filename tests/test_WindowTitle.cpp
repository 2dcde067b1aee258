#include "TestSupport.h"
#include "platform/WindowTitle.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

namespace {
// A window's title property as another client of the X server reads it.
QByteArray titleProperty(const QString &display, xcb_window_t window, const char *name)
{
    xcb_connection_t *connection = xcb_connect(qPrintable(display), nullptr);
    const QByteArray value = windowProperty(connection, window, name);
    xcb_disconnect(connection);
    return value;
}

// The title both properties show within `milliseconds`, or the first mismatch; the program's own event
// loop does not run meanwhile, so nothing but the title call itself can have sent them.
QByteArray titleSeenFromOutside(const QString &display, xcb_window_t window, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    QByteArray seen;
    do {
        const QByteArray modern = titleProperty(display, window, "_NET_WM_NAME");
        const QByteArray classic = titleProperty(display, window, "WM_NAME");
        seen = modern == classic ? modern : modern + " / " + classic;
        if (modern == classic)
            return seen;
        QThread::msleep(10);
    } while (waited.elapsed() < milliseconds);
    return seen;
}
} // namespace

class TestWindowTitle : public QObject {
    Q_OBJECT
public:
    explicit TestWindowTitle(QString display) : display(std::move(display)) {}

private slots:
    void bothTitlePropertiesGoOutAtOnce()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char *title : {"59.exe", "58.exe", "1.exe"}) {
            showWindowTitle(&window, QString::fromLatin1(title));
            QCOMPARE(titleSeenFromOutside(display, window.winId(), 2000), QByteArray(title));
        }
        QCOMPARE(window.windowTitle(), QStringLiteral("1.exe"));
    }

private:
    QString display;
};

// The test needs Qt's X11 platform on a display of its own, chosen before the application starts.
int main(int argc, char **argv)
{
    VirtualDisplay server;
    if (server.name().isEmpty()) {
        std::fprintf(stderr, "Xvfb is needed for this test\n");
        return 1;
    }
    qputenv("DISPLAY", server.name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    TestWindowTitle tests(server.name());
    return runTests(tests, argc, argv);
}
#include "test_WindowTitle.moc"
