#include "TestSupport.h"
#include "platform/DisplayCheck.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A display number that no server on this machine listens on.
QString deadDisplay()
{
    int number = 7391;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    return QStringLiteral(":%1").arg(number);
}

// Where the Wayland client library looks for a display of this name.
QString runtimePath(const QString &name) { return qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + name; }

// A Unix socket that takes connections, as a Wayland compositor's does.
struct ListeningSocket {
    explicit ListeningSocket(const QString &path) : path(path), socket(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        qstrncpy(address.sun_path, encoded.constData(), sizeof address.sun_path);
        if (::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(socket, 4) != 0)
            qFatal("no listening socket");
    }
    ~ListeningSocket() { ::close(socket); }
    const QString path;
    const int socket;
};

// Sets or removes environment variables for one test, and puts back what was there.
class EnvironmentChange {
public:
    ~EnvironmentChange()
    {
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            put(it.key().constData(), it.value());
    }
    // A null value removes the variable.
    void set(const char *name, const QString &value)
    {
        remember(name);
        put(name, value.isNull() ? std::nullopt : std::optional(value.toLocal8Bit()));
    }

private:
    static void put(const char *name, const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    void remember(const char *name)
    {
        if (!saved.contains(name))
            saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    QMap<QByteArray, std::optional<QByteArray>> saved;
};

// The program with the given environment changes; a null value removes the variable.
struct Run {
    QProcess::ExitStatus status;
    int exitCode;
    QByteArray output;
    QByteArray errors;
};
Run runProgram(const QMap<QString, QString> &changes)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        it.value().isNull() ? environment.remove(it.key()) : environment.insert(it.key(), it.value());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM_FILE), {});
    if (!program.waitForFinished(30000))
        program.kill();
    return {program.exitStatus(), program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}
} // namespace

class TestDisplayCheck : public QObject {
    Q_OBJECT
private slots:
    void problem_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("problem");
        const QString none;
        const QString dead = deadDisplay();
        const QString unreachable = "no display available (cannot connect to X display " + dead + ")";
        QTest::newRow("no DISPLAY") << none << none << none << "no display available (DISPLAY is not set)";
        QTest::newRow("empty DISPLAY") << none << "" << none << "no display available (DISPLAY is not set)";
        QTest::newRow("dead DISPLAY") << none << dead << none << unreachable;
        QTest::newRow("xcb chosen, dead DISPLAY") << "xcb" << dead << none << unreachable;
        QTest::newRow("xcb chosen, Wayland around") << "xcb" << dead << "wayland-0" << unreachable;
        QTest::newRow("Wayland announced, nothing there")
            << none << none << "wayland-dead"
            << "no display available (cannot connect to Wayland display " + runtimePath("wayland-dead") +
                   "; DISPLAY is not set)";
        QTest::newRow("Wayland chosen, none there")
            << "wayland" << dead << none
            << "no display available (cannot connect to Wayland display " + runtimePath("wayland-0") + ")";
        QTest::newRow("both chosen, neither there")
            << "wayland;xcb" << dead << "/nonexistent/wayland-1"
            << "no display available (cannot connect to Wayland display /nonexistent/wayland-1; "
               "cannot connect to X display " +
                   dead + ")";
        QTest::newRow("offscreen chosen") << "offscreen" << none << none << none;
        QTest::newRow("offscreen with options") << "offscreen:configfile=screens.json" << none << none << none;
        QTest::newRow("X11 chosen after offscreen") << "offscreen;xcb" << dead << none << none;
    }

    void problem()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, problem);
        EnvironmentChange environment;
        environment.set("QT_QPA_PLATFORM", platform);
        environment.set("DISPLAY", display);
        environment.set("WAYLAND_DISPLAY", wayland);
        environment.set("XDG_SESSION_TYPE", QString());
        QCOMPARE(QString::fromStdString(displayProblem().value_or("")), problem.isNull() ? "" : problem);
    }

    void liveDisplay_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("liveX11");
        QTest::addColumn<QString>("wayland");
        QTest::newRow("X11") << QString() << true << "none";
        QTest::newRow("X11 behind a Wayland that is not there") << QString() << true << "dead";
        QTest::newRow("X11 after Wayland, chosen") << "wayland;xcb" << true << "dead";
        QTest::newRow("Wayland") << QString() << false << "live";
        QTest::newRow("Wayland chosen") << "wayland" << false << "live";
    }

    // A display that answers is no problem, whichever of the platforms to try has it.
    void liveDisplay()
    {
        QFETCH(QString, platform);
        QFETCH(bool, liveX11);
        QFETCH(QString, wayland);
        const VirtualDisplay x11;
        if (x11.name().isEmpty())
            QSKIP("Xvfb is not installed");
        QTemporaryDir folder;
        const ListeningSocket compositor(folder.filePath(QStringLiteral("wayland-live")));
        const QMap<QString, QString> waylandDisplays = {
            {"none", QString()}, {"dead", "wayland-dead"}, {"live", compositor.path}};
        EnvironmentChange environment;
        environment.set("QT_QPA_PLATFORM", platform);
        environment.set("XDG_SESSION_TYPE", QString());
        environment.set("DISPLAY", liveX11 ? x11.name() : deadDisplay());
        environment.set("WAYLAND_DISPLAY", waylandDisplays[wayland]);
        QCOMPARE(displayProblem(), std::nullopt);
    }

    // The real program, with nothing to show its window on: one line on stderr and exit code 1, no abort.
    void programWithoutDisplay_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QByteArray>("line");
        const QString none;
        const QString dead = deadDisplay();
        QTest::newRow("no DISPLAY") << none << none << none
                                    << QByteArray("orvandel-timer: no display available (DISPLAY is not set)");
        QTest::newRow("dead DISPLAY") << none << dead << none
                                      << ("orvandel-timer: no display available (cannot connect to X display " +
                                          dead.toLatin1() + ")");
        QTest::newRow("Wayland announced, nothing there")
            << none << none << "wayland-dead"
            << ("orvandel-timer: no display available (cannot connect to Wayland display " +
                runtimePath("wayland-dead").toLocal8Bit() + "; DISPLAY is not set)");
        QTest::newRow("Wayland chosen, none there")
            << "wayland" << dead << none
            << ("orvandel-timer: no display available (cannot connect to Wayland display " +
                runtimePath("wayland-0").toLocal8Bit() + ")");
    }

    void programWithoutDisplay()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QByteArray, line);
        const Run run = runProgram({{"QT_QPA_PLATFORM", platform},
                                    {"WAYLAND_DISPLAY", wayland},
                                    {"XDG_SESSION_TYPE", QString()},
                                    {"DISPLAY", display}});
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errors, line + '\n');
        QCOMPARE(run.output, QByteArray());
    }
};

ORVANDEL_TEST_MAIN(TestDisplayCheck)
#include "test_DisplayCheck.moc"
