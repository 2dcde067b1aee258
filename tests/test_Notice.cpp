#include "TestSupport.h"
#include "platform/FramePlacement.h"
#include "platform/Notice.h"

#include <QStandardPaths>
#include <xcb/xcb.h>

namespace {
const QString BoxTitle = QStringLiteral("Orvandel タイマー報告");

// A look at an X display from outside, as a window manager's user sees it.
class X11Look {
public:
    explicit X11Look(const QString &display) : connection(xcb_connect(qPrintable(display), nullptr)) {}
    ~X11Look() { xcb_disconnect(connection); }

    bool windowManagerRuns() { return !property(root(), "_NET_SUPPORTING_WM_CHECK").isEmpty(); }

    QSize screenSize() const
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        return {screen->width_in_pixels, screen->height_in_pixels};
    }

    // The outer frame of the window with this title, once the window manager has framed it.
    std::optional<QRect> framedWindow(const QString &title)
    {
        for (const xcb_window_t frame : children(root())) {
            for (const xcb_window_t client : children(frame)) {
                if (QString::fromUtf8(property(client, "_NET_WM_NAME")) == title)
                    return outerFrame(client);
            }
        }
        return std::nullopt;
    }

private:
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root; }

    QList<xcb_window_t> children(xcb_window_t window)
    {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree)
            return {};
        const xcb_window_t *first = xcb_query_tree_children(tree);
        QList<xcb_window_t> list(first, first + xcb_query_tree_children_length(tree));
        free(tree);
        return list;
    }

    QByteArray property(xcb_window_t window, const char *name) { return windowProperty(connection, window, name); }

    std::optional<QRect> outerFrame(xcb_window_t client)
    {
        const QByteArray extents = property(client, "_NET_FRAME_EXTENTS");
        if (extents.size() != 4 * sizeof(uint32_t))
            return std::nullopt;
        const auto *edge = reinterpret_cast<const uint32_t *>(extents.constData()); // left, right, top, bottom
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr);
        xcb_translate_coordinates_reply_t *place = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, client, root(), 0, 0), nullptr);
        std::optional<QRect> frame;
        if (geometry && place)
            frame = QRect(place->dst_x - int(edge[0]), place->dst_y - int(edge[2]),
                          geometry->width + int(edge[0] + edge[1]), geometry->height + int(edge[2] + edge[3]));
        free(geometry);
        free(place);
        return frame;
    }

    xcb_connection_t *connection;
};

QRect centredIn(const QSize &screen, const QSize &frame)
{
    return {QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2), frame};
}
} // namespace

class TestNotice : public QObject {
    Q_OBJECT
private slots:
    // Boxes settle their size while they are being shown; their outer frame stands in the middle of the
    // primary screen all the same, short or long.
    void centredByOuterFrame_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("時間です。");
        QTest::newRow("several lines") << QStringLiteral("一行目\n二行目\n三行目\n四行目");
    }

    void centredByOuterFrame()
    {
        QFETCH(QString, text);
        QRect frame, client;
        respondToModals([&] { showNotice(text); },
                        [&](QWidget *box) {
                            QVERIFY(QTest::qWaitForWindowExposed(box));
                            frame = box->frameGeometry();
                            client = box->geometry();
                            box->close();
                        });
        QVERIFY(frame != client);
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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display.name());
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess manager;
        manager.setProcessEnvironment(environment);
        manager.start(windowManager, {QStringLiteral("--sm-disable")});
        X11Look look(display.name());
        QTRY_VERIFY_WITH_TIMEOUT(look.windowManagerRuns(), 10000);

        const auto folder = enterScratchFolder();
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PROGRAM_FILE), {});
        QTRY_VERIFY_WITH_TIMEOUT(look.framedWindow(BoxTitle).has_value(), 10000);
        const auto centred = [&] { return centredIn(look.screenSize(), look.framedWindow(BoxTitle)->size()); };
        QTRY_COMPARE_WITH_TIMEOUT(look.framedWindow(BoxTitle).value_or(QRect()), centred(), 5000);
    }
};

ORVANDEL_TEST_MAIN(TestNotice)
#include "test_Notice.moc"
