#include "TestSupport.h"
#include "X11Look.h"
#include "platform/QtText.h"
#include "rules/AccessibleTexts.h"
#include "rules/Texts.h"

#include <QAccessibleActionInterface>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QStandardPaths>
#include <csignal>

namespace {
// A text as a screen reader reads it: a caption's access-letter mark is not read.
QString read(std::u16string_view text) { return toQString(text).remove(u'&'); }

// An object of a program's accessibility tree, as AT-SPI names it.
struct Node {
    QString service;
    QString path;
};

struct Seen {
    Node node;
    QString role;
    QString name;
};

// AT-SPI's "labelled by".
constexpr uint LabelledBy = 2;

// A screen reader's view: the accessibility bus, asked through AT-SPI's D-Bus interfaces.
class AtSpiClient {
public:
    explicit AtSpiClient(const QString &address)
        : bus(QDBusConnection::connectToBus(address, QStringLiteral("screen-reader")))
    {
    }
    ~AtSpiClient() { QDBusConnection::disconnectFromBus(QStringLiteral("screen-reader")); }

    bool isConnected() const { return bus.isConnected(); }

    // The applications that have joined the accessibility bus.
    QList<Node> applications() const
    {
        return children({QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")});
    }

    // The application whose connection belongs to the process `pid`.
    std::optional<Node> applicationOf(qint64 pid) const
    {
        for (const Node &application : applications()) {
            const QDBusReply<uint> owner = bus.interface()->servicePid(application.service);
            if (owner.isValid() && owner.value() == pid)
                return application;
        }
        return std::nullopt;
    }

    QList<Node> children(const Node &node) const
    {
        QList<Node> found;
        const QDBusMessage reply =
            call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
        if (reply.type() != QDBusMessage::ReplyMessage)
            return found;
        const auto list = reply.arguments().constFirst().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString service;
            QDBusObjectPath path;
            list.beginStructure();
            list >> service >> path;
            list.endStructure();
            found.append({service, path.path()});
        }
        list.endArray();
        return found;
    }

    QString name(const Node &node) const { return property(node, QStringLiteral("Name")); }
    QString description(const Node &node) const { return property(node, QStringLiteral("Description")); }
    QString role(const Node &node) const
    {
        const QDBusMessage reply =
            call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName"));
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().constFirst().toString() : QString();
    }

    // Every object under `node`, itself included.
    QList<Seen> tree(const Node &node) const
    {
        QList<Seen> seen{{node, role(node), name(node)}};
        for (const Node &child : children(node))
            seen += tree(child);
        return seen;
    }

    // The names of the objects that `node` is labelled by.
    QStringList labelledBy(const Node &node) const
    {
        QStringList names;
        const QDBusMessage reply =
            call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRelationSet"));
        if (reply.type() != QDBusMessage::ReplyMessage)
            return names;
        const auto relations = reply.arguments().constFirst().value<QDBusArgument>();
        relations.beginArray();
        while (!relations.atEnd()) {
            uint kind = 0;
            relations.beginStructure();
            relations >> kind;
            relations.beginArray();
            while (!relations.atEnd()) {
                QString service;
                QDBusObjectPath path;
                relations.beginStructure();
                relations >> service >> path;
                relations.endStructure();
                if (kind == LabelledBy)
                    names.append(name({service, path.path()}));
            }
            relations.endArray();
            relations.endStructure();
        }
        relations.endArray();
        return names;
    }

    // Runs the action named `action` of `node`, as a screen reader's user asks it to; false where it has none.
    bool doAction(const Node &node, const QString &action) const
    {
        const QDBusMessage names = call(node, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetActions"));
        if (names.type() != QDBusMessage::ReplyMessage)
            return false;
        const auto list = names.arguments().constFirst().value<QDBusArgument>();
        int index = -1;
        list.beginArray();
        for (int at = 0; !list.atEnd(); ++at) {
            QString actionName, description, keys;
            list.beginStructure();
            list >> actionName >> description >> keys;
            list.endStructure();
            if (actionName == action && index < 0)
                index = at;
        }
        list.endArray();
        if (index < 0)
            return false;
        const QDBusMessage done =
            call(node, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {QVariant(index)});
        return done.type() == QDBusMessage::ReplyMessage && done.arguments().constFirst().toBool();
    }

private:
    QDBusMessage call(const Node &node, const QString &interface, const QString &method,
                      const QVariantList &arguments = {}) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
        message.setArguments(arguments);
        return bus.call(message, QDBus::Block, OutcomeDeadline);
    }

    QString property(const Node &node, const QString &name) const
    {
        const QDBusMessage reply = call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QStringLiteral("org.a11y.atspi.Accessible"), name});
        return reply.type() == QDBusMessage::ReplyMessage
                   ? reply.arguments().constFirst().value<QDBusVariant>().variant().toString()
                   : QString();
    }

    QDBusConnection bus;
};

// A desktop session's buses, of the test's own: a session bus on a socket in a temporary folder, and the
// accessibility bus its launcher starts, with the settings kept in memory (the launcher would otherwise
// write the user's desktop settings). The launcher stands for a desktop that turns accessibility on.
class AccessibleSession {
public:
    AccessibleSession()
    {
        const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
        if (!QFileInfo(launcher).isExecutable() ||
            QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            environment.insert(QString::fromLatin1(folder), home.path());
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        // The launcher would write the accessibility bus's address onto the desktop's X display.
        environment.remove(QStringLiteral("DISPLAY"));
        address = QStringLiteral("unix:path=") + home.filePath(QStringLiteral("bus"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        start(daemon, QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--address=") + address,
               QStringLiteral("--print-address=1")},
              environment);
        if (!daemon.waitForReadyRead(OutcomeDeadline))
            return;
        start(busLauncher, launcher, {QStringLiteral("--launch-immediately")}, environment);
        session = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("session")));
        ready = QTest::qWaitFor(
            [&] { return session->interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")); }, OutcomeDeadline);
    }
    ~AccessibleSession()
    {
        session.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("session"));
        for (QProcess *process : {&busLauncher, &daemon}) {
            if (process->state() == QProcess::Running)
                ::kill(-pid_t(process->processId()), SIGTERM);
            process->waitForFinished();
        }
    }

    bool isReady() const { return ready; }
    QString sessionAddress() const { return address; }

    // Sets a property of org.a11y.Status, as a desktop's accessibility settings do; true once it is set.
    bool setStatus(const QString &property, bool on) const
    {
        QDBusMessage set = QDBusMessage::createMethodCall(
            statusService(), statusPath(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        set.setArguments({QStringLiteral("org.a11y.Status"), property, QVariant::fromValue(QDBusVariant(on))});
        return session->call(set, QDBus::Block, OutcomeDeadline).type() == QDBusMessage::ReplyMessage;
    }

    QString accessibilityAddress() const
    {
        const QDBusMessage reply =
            session->call(QDBusMessage::createMethodCall(statusService(), statusPath(), statusService(),
                                                         QStringLiteral("GetAddress")),
                          QDBus::Block, OutcomeDeadline);
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().constFirst().toString() : QString();
    }

    // Whether the process `pid` has a connection of its own on the session bus.
    bool hasConnection(qint64 pid) const
    {
        const QStringList names = session->interface()->registeredServiceNames().value();
        return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
            return name.startsWith(u':') && session->interface()->servicePid(name).value() == pid;
        });
    }

private:
    static QString statusService() { return QStringLiteral("org.a11y.Bus"); }
    static QString statusPath() { return QStringLiteral("/org/a11y/bus"); }

    // Each in a process group of its own, which also holds what it starts (the accessibility bus, the
    // registry), so that all of it ends with the session.
    static void start(QProcess &process, const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment)
    {
        endsWithTheTest(process, true);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
    }

    QTemporaryDir home;
    QString address;
    QProcess daemon;
    QProcess busLauncher;
    std::unique_ptr<QDBusConnection> session;
    bool ready = false;
};

bool holds(const QList<Seen> &tree, const QString &role, const QString &name)
{
    return std::any_of(tree.cbegin(), tree.cend(),
                       [&](const Seen &seen) { return seen.role == role && seen.name == name; });
}

std::optional<Node> find(const QList<Seen> &tree, const QString &role, const QString &name)
{
    for (const Seen &seen : tree) {
        if (seen.role == role && seen.name == name)
            return seen.node;
    }
    return std::nullopt;
}

QString listed(const QList<Seen> &tree)
{
    QStringList lines;
    for (const Seen &seen : tree)
        lines.append(seen.role + QStringLiteral(": ") + seen.name);
    return lines.join(u'\n');
}
} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        display = std::make_unique<VirtualDisplay>();
        session = std::make_unique<AccessibleSession>();
        if (display->name().isEmpty())
            QSKIP("Xvfb is not installed");
        if (!session->isReady())
            QSKIP("dbus-daemon or at-spi2-core is not installed");
    }
    void cleanup()
    {
        if (program.state() == QProcess::Running) {
            program.terminate();
            program.waitForFinished();
        }
        session.reset();
        display.reset();
    }

    // With a screen reader on, the program joins the accessibility bus: every control of both windows is
    // there by what it is and does, and the link's action opens the settings as a click does.
    void screenReaderReadsAndOpensTheSettings()
    {
        QVERIFY(session->setStatus(QStringLiteral("ScreenReaderEnabled"), true));
        const AtSpiClient reader(session->accessibilityAddress());
        QVERIFY(reader.isConnected());
        startProgram();
        std::optional<Node> application;
        QVERIFY(QTest::qWaitFor([&] { return (application = reader.applicationOf(program.processId())).has_value(); },
                                OutcomeDeadline));

        const QList<Seen> main = reader.tree(*application);
        const QList<std::pair<QString, QString>> mainObjects = {
            {QStringLiteral("dialog"), read(texts::MainCaption)},
            {QStringLiteral("label"), read(texts::lblTop)},
            {QStringLiteral("label"), read(texts::lblSagyo_)},
            {QStringLiteral("label"), read(texts::Label2)},
            {QStringLiteral("label"), read(texts::Label3)},
            {QStringLiteral("label"), read(texts::Label1)},
            {QStringLiteral("label"), read(texts::Label4)},
            {QStringLiteral("link"), read(texts::URLSetting)},
            {QStringLiteral("push button"), read(texts::StartCaption)},
            {QStringLiteral("push button"), read(texts::btnClose)},
        };
        for (const auto &[role, name] : mainObjects)
            QVERIFY2(holds(main, role, name), qPrintable(role + u' ' + name + u'\n' + listed(main)));
        const auto link = find(main, QStringLiteral("link"), read(texts::URLSetting));
        QCOMPARE(reader.description(*link), read(texts::accessibleLinkDescription));

        QVERIFY(reader.doAction(*link, QAccessibleActionInterface::pressAction()));
        QList<Seen> both;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         both = reader.tree(*application);
                         return holds(both, QStringLiteral("dialog"), read(texts::SetCaption));
                     },
                     OutcomeDeadline),
                 qPrintable(listed(both)));
        const QList<std::pair<QString, QString>> settingsObjects = {
            {QStringLiteral("text"), read(texts::accessibleSecondsName)},
            {QStringLiteral("push button"), read(texts::accessibleStepUpName)},
            {QStringLiteral("push button"), read(texts::accessibleStepDownName)},
            {QStringLiteral("combo box"), read(texts::accessibleSoundListName)},
            {QStringLiteral("push button"), read(texts::accessiblePlayName)},
            {QStringLiteral("push button"), read(texts::btnOK)},
            {QStringLiteral("push button"), read(texts::btnCancel)},
        };
        for (const auto &[role, name] : settingsObjects)
            QVERIFY2(holds(both, role, name), qPrintable(role + u' ' + name + u'\n' + listed(both)));
        const auto field = find(both, QStringLiteral("text"), read(texts::accessibleSecondsName));
        QCOMPARE(reader.labelledBy(*field), QStringList{read(texts::lbl)});
    }

    void onlyAssistiveTechnologyBringsQtOntoTheBus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("joins");
        QTest::newRow("screen reader") << QStringLiteral("ScreenReaderEnabled") << true;
        QTest::newRow("other assistive technology") << QStringLiteral("IsEnabled") << true;
        QTest::newRow("none") << QString() << false;
    }

    // Qt's accessibility bridge comes onto the session bus only where the desktop says an assistive
    // technology is on; otherwise the program has no connection there at all.
    void onlyAssistiveTechnologyBringsQtOntoTheBus()
    {
        QFETCH(QString, status);
        QFETCH(bool, joins);
        if (!status.isEmpty())
            QVERIFY(session->setStatus(status, true));
        startProgram();
        X11Look look(display->name());
        QTRY_VERIFY_WITH_TIMEOUT(look.window(shownTexts::mainCaption()) != 0, OutcomeDeadline);
        if (joins)
            QTRY_VERIFY_WITH_TIMEOUT(session->hasConnection(program.processId()), OutcomeDeadline);
        else
            QVERIFY(!QTest::qWaitFor([&] { return session->hasConnection(program.processId()); }, NothingHappensWait));
    }

private:
    void startProgram()
    {
        QProcessEnvironment environment = sessionOn(display->name());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session->sessionAddress());
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
        QFile::copy(QStringLiteral(BUNDLED_CLS_BMP), folder.filePath(QStringLiteral("cls.bmp")));
        endsWithTheTest(program);
        program.start(QStringLiteral(PROGRAM_FILE), {});
    }

    QTemporaryDir folder;
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<AccessibleSession> session;
    QProcess program;
};

ORVANDEL_TEST_MAIN(TestAccessibility)
#include "test_Accessibility.moc"
