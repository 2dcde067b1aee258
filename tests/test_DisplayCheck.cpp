#include "TestSupport.h"
#include "platform/DisplayCheck.h"

#include <QFileInfo>
#include <QProcess>

namespace {
// A display number that no server on this machine listens on.
QString deadDisplay()
{
    int number = 7391;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    return QStringLiteral(":%1").arg(number);
}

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
        QTest::newRow("Wayland may be taken") << none << none << "wayland-0" << none;
        QTest::newRow("offscreen chosen") << "offscreen" << none << none << none;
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
        QCOMPARE(QString::fromStdString(displayProblem().value_or("")), problem.isNull() ? "" : problem);
    }

    // A display that answers is no problem.
    void liveDisplay()
    {
        const VirtualDisplay display;
        if (display.name().isEmpty())
            QSKIP("Xvfb is not installed");
        EnvironmentChange environment;
        environment.set("QT_QPA_PLATFORM", QString());
        environment.set("DISPLAY", display.name());
        QCOMPARE(displayProblem(), std::nullopt);
    }

    // The real program, with nothing to show its window on: one line on stderr and exit code 1, no abort.
    void programWithoutDisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("no DISPLAY") << QString()
                                    << QByteArray("orvandel-timer: no display available (DISPLAY is not set)");
        const QString dead = deadDisplay();
        QTest::newRow("dead DISPLAY") << dead
                                      << ("orvandel-timer: no display available (cannot connect to X display " +
                                          dead.toLatin1() + ")");
    }

    void programWithoutDisplay()
    {
        QFETCH(QString, display);
        QFETCH(QByteArray, line);
        const QString none;
        const Run run = runProgram({{"QT_QPA_PLATFORM", none}, {"WAYLAND_DISPLAY", none}, {"DISPLAY", display}});
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errors, line + '\n');
        QCOMPARE(run.output, QByteArray());
    }
};

ORVANDEL_TEST_MAIN(TestDisplayCheck)
#include "test_DisplayCheck.moc"
