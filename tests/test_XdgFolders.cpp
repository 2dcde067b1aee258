#include "TestSupport.h"
#include "platform/WavSounds.h"
#include "platform/XdgFolders.h"

#include <QDir>
#include <QScopeGuard>

namespace {
// Sets the variable for one test, or removes it for a null value, and puts back what was there.
auto changedEnvironment(const char *name, const QString &value)
{
    auto restore = qScopeGuard([name, set = qEnvironmentVariableIsSet(name), saved = qgetenv(name)] {
        set ? qputenv(name, saved) : qunsetenv(name);
    });
    value.isNull() ? qunsetenv(name) : qputenv(name, QFile::encodeName(value));
    return restore;
}
} // namespace

class TestXdgFolders : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A relative folder would be found here, if the program took it.
        startFolder = enterScratchFolder();
        QVERIFY(QDir().mkpath(QStringLiteral("reldata/orvandel-timer/sounds")));
    }

    void dataHome_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("folder");
        const QString defaultFolder = QDir::homePath() + QStringLiteral("/.local/share");
        QTest::newRow("unset") << QString() << defaultFolder;
        QTest::newRow("empty") << "" << defaultFolder;
        QTest::newRow("absolute") << "/srv/data"
                                  << "/srv/data";
        QTest::newRow("relative") << "reldata" << defaultFolder;
        QTest::newRow("dot-relative") << "./reldata" << defaultFolder;
    }

    // A relative XDG_DATA_HOME is ignored, so the user's sounds come from ~/.local/share, whatever the
    // current directory.
    void dataHome()
    {
        QFETCH(QString, value);
        QFETCH(QString, folder);
        const auto restore = changedEnvironment("XDG_DATA_HOME", value);
        QCOMPARE(xdgDataHome(), folder);
        QCOMPARE(userSoundFolder(), folder + QStringLiteral("/orvandel-timer/sounds"));
    }

    void dataDirs_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("folders");
        const QStringList defaults = {"/usr/local/share", "/usr/share"};
        QTest::newRow("unset") << QString() << defaults;
        QTest::newRow("empty") << "" << defaults;
        QTest::newRow("absolute") << "/opt/share:/usr/share" << QStringList{"/opt/share", "/usr/share"};
        QTest::newRow("relative ones left out")
            << "reldata:/opt/share::./x:/usr/share" << QStringList{"/opt/share", "/usr/share"};
        QTest::newRow("relative only") << "reldata:share" << defaults;
    }

    void dataDirs()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, folders);
        const auto restore = changedEnvironment("XDG_DATA_DIRS", value);
        QCOMPARE(xdgDataDirs(), folders);
    }

    void folder_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("folder");
        QTest::newRow("unset") << QString() << QString();
        QTest::newRow("absolute") << "/run/user/1000"
                                  << "/run/user/1000";
        QTest::newRow("relative") << "run" << QString();
    }

    void folder()
    {
        QFETCH(QString, value);
        QFETCH(QString, folder);
        const auto restore = changedEnvironment("XDG_RUNTIME_DIR", value);
        QCOMPARE(xdgFolder("XDG_RUNTIME_DIR"), folder);
    }

private:
    std::unique_ptr<QTemporaryDir> startFolder;
};

ORVANDEL_TEST_MAIN(TestXdgFolders)
#include "test_XdgFolders.moc"
