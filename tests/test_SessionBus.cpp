#include "TestSupport.h"
#include "platform/SessionBus.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>
#include <csignal>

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
        QCOMPARE(program.state(), QProcess::Running);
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
