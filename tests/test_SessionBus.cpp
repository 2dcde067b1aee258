#include "TestSupport.h"
#include "X11Look.h"
#include "platform/SessionBus.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>
#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The processes whose environment holds `marker`: the program's own children and whatever they left behind,
// wherever they moved in the process tree.
QList<qint64> processesMarkedWith(const QByteArray &marker)
{
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const qint64 id = entry.toLongLong(&isProcess);
        QFile environment(QStringLiteral("/proc/%1/environ").arg(entry));
        if (isProcess && environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(marker))
            found.append(id);
    }
    return found;
}

// A session bus that takes connections, through the system's backlog, and never answers.
class SilentBus {
public:
    SilentBus() : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        folder.filePath(QStringLiteral("bus")).toStdString().copy(address.sun_path, sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0)
            qFatal("no socket for the silent bus");
    }
    ~SilentBus() { ::close(fd); }
    QString address() const { return QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("bus")); }

private:
    QTemporaryDir folder;
    int fd;
};
} // namespace

class TestSessionBus : public QObject {
    Q_OBJECT
private slots:
    void keepsASetBus()
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
        preventSessionBusAutoLaunch();
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("unix:path=/run/user/1000/bus"));
    }

    // Only a bus that takes the connection and says nothing is silent; one that answers is kept, and so
    // is one that cannot be reached, which libdbus gives up at once by itself.
    void tellsASilentBus()
    {
        const SilentBus silent;
        const std::string silentAddress = silent.address().toStdString();
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!daemon.waitForReadyRead(20000))
            QSKIP("dbus-daemon is not installed");
        const std::string realAddress = daemon.readLine().trimmed().toStdString();
        // A silent bus takes the whole wait, so it is short; a bus that answers is given ample time, which a
        // busy machine may need.
        const std::chrono::milliseconds shortWait{1500}, ampleWait{15000};
        QVERIFY(sessionBusIsSilent(silentAddress, shortWait));
        QVERIFY(sessionBusIsSilent("unix:path=/nonexistent/bus;" + silentAddress, shortWait));
        QVERIFY(!sessionBusIsSilent(realAddress, ampleWait));
        QVERIFY(!sessionBusIsSilent(realAddress + ';' + silentAddress, ampleWait));
        QVERIFY(!sessionBusIsSilent("unix:path=/nonexistent/bus", ampleWait));
        QVERIFY(!sessionBusIsSilent("launchd:env=DBUS_LAUNCHD_SESSION_BUS_SOCKET", ampleWait));
        daemon.terminate();
        daemon.waitForFinished();
    }

    // A session bus that takes connections and never answers costs the start a short wait, no more; the
    // program then runs without the bus and ends as usual.
    void startsDespiteASilentBus()
    {
        const VirtualDisplay display;
        if (display.name().isEmpty())
            QSKIP("Xvfb is not installed");
        const SilentBus silent;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), silent.address());
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("DISPLAY"), display.name());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PROGRAM_FILE), {});
        X11Look look(display.name());
        QTRY_VERIFY_WITH_TIMEOUT(look.window(QStringLiteral("Orvandel タイマー報告")) != 0, 20000); // cls.bmp box
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
    }

    // Started on an X display without a session bus, the program leaves no process behind when it ends.
    void leavesNoProcessBehind()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty())
            QSKIP("dbus-launch is not installed, so no bus could be launched anyway");
        const VirtualDisplay display;
        if (display.name().isEmpty())
            QSKIP("Xvfb is not installed");
        const QByteArray marker = "ORVANDEL_TEST_RUN=" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("DISPLAY"), display.name());
        const QList<QByteArray> pair = marker.split('=');
        environment.insert(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PROGRAM_FILE), {});
        QVERIFY(program.waitForStarted());
        // Long enough for the start-up, in which Qt reaches for the bus.
        QTest::qWait(2500);
        QVERIFY2(program.state() == QProcess::Running, program.readAllStandardError().constData());
        program.terminate();
        QVERIFY(program.waitForFinished());
        QTest::qWait(300);
        const QList<qint64> left = processesMarkedWith(marker);
        for (const qint64 id : left)
            ::kill(pid_t(id), SIGKILL);
        QCOMPARE(left, QList<qint64>());
    }
};

ORVANDEL_TEST_MAIN(TestSessionBus)
#include "test_SessionBus.moc"
