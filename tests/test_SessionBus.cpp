#include "TestSupport.h"
#include "X11Look.h"
#include "platform/session/InputMethod.h"
#include "platform/session/SessionBus.h"

#include <QDBusConnection>
#include <QDir>
#include <QProcess>
#include <QSocketNotifier>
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

// A session bus that is broken in one of two ways: Silent takes connections, through the system's backlog,
// and never says a word; AnswersOnce answers the first line of the first connection as a bus would and
// then says nothing more, to that connection or any later one.
class BrokenBus {
public:
    enum Kind { Silent, AnswersOnce };
    explicit BrokenBus(Kind kind) : listening(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path().toStdString().copy(address.sun_path, sizeof address.sun_path - 1);
        if (::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(listening, 16))
            qFatal("no socket for the broken bus");
        if (kind == AnswersOnce)
            acceptFirst();
    }
    ~BrokenBus()
    {
        notifier.reset();
        if (first >= 0)
            ::close(first);
        ::close(listening);
    }
    QString address() const { return QStringLiteral("unix:path=") + path(); }

private:
    QString path() const { return folder.filePath(QStringLiteral("bus")); }

    void acceptFirst()
    {
        notifier = std::make_unique<QSocketNotifier>(listening, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] {
            first = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            notifier = std::make_unique<QSocketNotifier>(first, QSocketNotifier::Read);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { answerFirstLine(); });
        });
    }

    void answerFirstLine()
    {
        char buffer[4096];
        const ssize_t got = ::read(first, buffer, sizeof buffer);
        received.append(buffer, got > 0 ? qsizetype(got) : 0);
        if (got <= 0 || received.contains("\r\n")) {
            const QByteArray answer = "OK 0123456789abcdef0123456789abcdef\r\n";
            if (got > 0 && ::write(first, answer.constData(), size_t(answer.size())) != answer.size())
                qWarning("the broken bus could not answer");
            notifier->setEnabled(false);
        }
    }

    QTemporaryDir folder;
    int listening;
    int first = -1;
    QByteArray received;
    std::unique_ptr<QSocketNotifier> notifier;
};

QProcessEnvironment programEnvironment(const QString &display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    return environment;
}
} // namespace

class TestSessionBus : public QObject {
    Q_OBJECT
private slots:
    // Qt finds no session bus for the rest of the run, though one answers at the address the user set,
    // which programs started from the timer find in the environment again; so does a user without a bus.
    void qtStaysOffTheBusWhileOtherProgramsFindIt()
    {
        QProcess daemon;
        endsWithTheTest(daemon);
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!daemon.waitForReadyRead(20000))
            QSKIP("dbus-daemon is not installed");
        const QByteArray address = daemon.readLine().trimmed();
        const auto stop = qScopeGuard([&] { daemon.terminate(), daemon.waitForFinished(); });
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        const SessionBusShield shield;
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("disabled:"));
        shield.settle();
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address);
        QVERIFY(QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("check")).isConnected());
        QVERIFY(!QDBusConnection::sessionBus().isConnected());

        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        const SessionBusShield withoutBus;
        withoutBus.settle();
        QVERIFY(!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    }

    void windowComesDespiteABrokenBus_data()
    {
        QTest::addColumn<BrokenBus::Kind>("kind");
        QTest::newRow("silent from the first byte") << BrokenBus::Silent;
        QTest::newRow("answers once, then hangs") << BrokenBus::AnswersOnce;
    }

    // A bus, however broken, never keeps the window away; the program then ends as usual.
    void windowComesDespiteABrokenBus()
    {
        QFETCH(BrokenBus::Kind, kind);
        const VirtualDisplay display;
        if (display.name().isEmpty())
            QSKIP("Xvfb is not installed");
        const BrokenBus bus(kind);
        QProcessEnvironment environment = programEnvironment(display.name());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        QProcess program;
        program.setProcessEnvironment(environment);
        endsWithTheTest(program);
        program.start(QStringLiteral(PROGRAM_FILE), {});
        X11Look look(display.name());
        QTRY_VERIFY_WITH_TIMEOUT(look.window(shownTexts::boxTitle()) != 0, 20000); // cls.bmp box
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
    }

    void inputMethodIsOffForQtAlone_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("module");
        QTest::addColumn<std::optional<QByteArray>>("modules");
        QTest::newRow("ibus") << std::optional<QByteArray>("ibus") << std::optional<QByteArray>();
        QTest::newRow("a list, Qt 6.7") << std::optional<QByteArray>() << std::optional<QByteArray>("ibus;compose");
        QTest::newRow("none set") << std::optional<QByteArray>() << std::optional<QByteArray>();
        QTest::newRow("set empty") << std::optional<QByteArray>("") << std::optional<QByteArray>("");
    }

    // While Qt starts no input-method module is asked for; then the user's setting is back as it was, set
    // or not, for the programs the timer starts.
    void inputMethodIsOffForQtAlone()
    {
        QFETCH(std::optional<QByteArray>, module);
        QFETCH(std::optional<QByteArray>, modules);
        const auto set = [](const char *name, const std::optional<QByteArray> &value) {
            value ? qputenv(name, *value) : qunsetenv(name);
        };
        const auto read = [](const char *name) {
            return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        };
        set("QT_IM_MODULE", module);
        set("QT_IM_MODULES", modules);
        const InputMethodOff inputMethod;
        QCOMPARE(read("QT_IM_MODULE"), std::optional<QByteArray>("none"));
        QCOMPARE(read("QT_IM_MODULES"), std::optional<QByteArray>());
        inputMethod.restore();
        QCOMPARE(read("QT_IM_MODULE"), module);
        QCOMPARE(read("QT_IM_MODULES"), modules);
    }

    // An ibus user whose ibus-daemon is stopped: the daemon is installed, its address file names a process
    // that lives (the test's own) and a socket that takes connections and never answers. Qt's ibus module
    // waits on it before the first window shows; the program's window comes all the same.
    void windowComesDespiteAStoppedInputMethod()
    {
        const VirtualDisplay display;
        if (display.name().isEmpty())
            QSKIP("Xvfb is not installed");
        const BrokenBus stoppedDaemon(BrokenBus::Silent);
        const QTemporaryDir ibus;
        QFile addressFile(ibus.filePath(QStringLiteral("address")));
        QVERIFY(addressFile.open(QIODevice::WriteOnly));
        addressFile.write(QStringLiteral("IBUS_ADDRESS=%1\nIBUS_DAEMON_PID=%2\n")
                              .arg(stoppedDaemon.address())
                              .arg(QCoreApplication::applicationPid())
                              .toUtf8());
        addressFile.close();
        // The module only asks whether the daemon is installed.
        QFile daemon(ibus.filePath(QStringLiteral("ibus-daemon")));
        QVERIFY(daemon.open(QIODevice::WriteOnly));
        QVERIFY(daemon.setPermissions(daemon.permissions() | QFileDevice::ExeOwner));
        daemon.close();
        QProcessEnvironment environment = programEnvironment(display.name());
        environment.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("ibus"));
        environment.insert(QStringLiteral("IBUS_ADDRESS_FILE"), addressFile.fileName());
        environment.insert(QStringLiteral("PATH"), ibus.path() + u':' + environment.value(QStringLiteral("PATH")));
        QProcess program;
        program.setProcessEnvironment(environment);
        endsWithTheTest(program);
        program.start(QStringLiteral(PROGRAM_FILE), {});
        X11Look look(display.name());
        QTRY_VERIFY_WITH_TIMEOUT(look.window(shownTexts::boxTitle()) != 0, OutcomeDeadline); // cls.bmp box
        program.terminate();
        QVERIFY(program.waitForFinished(OutcomeDeadline));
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
        QProcessEnvironment environment = programEnvironment(display.name());
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        const QList<QByteArray> pair = marker.split('=');
        environment.insert(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
        QProcess program;
        program.setProcessEnvironment(environment);
        endsWithTheTest(program);
        program.start(QStringLiteral(PROGRAM_FILE), {});
        // Qt reaches for the bus while the first window is built, before the cls.bmp box shows.
        X11Look look(display.name());
        QTRY_VERIFY_WITH_TIMEOUT(look.window(shownTexts::boxTitle()) != 0, 20000);
        program.terminate();
        QVERIFY(program.waitForFinished());
        // Whatever the program started has a moment to end with it.
        const bool noneLeft = QTest::qWaitFor([&] { return processesMarkedWith(marker).isEmpty(); }, OutcomeDeadline);
        const QList<qint64> left = processesMarkedWith(marker);
        for (const qint64 id : left)
            ::kill(pid_t(id), SIGKILL);
        QVERIFY(noneLeft);
        QCOMPARE(left, QList<qint64>());
    }
};

ORVANDEL_TEST_MAIN(TestSessionBus)
#include "test_SessionBus.moc"
