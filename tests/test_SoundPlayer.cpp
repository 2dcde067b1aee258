/*
 * Checks which sounds are tried for a name, and in what order, then what playSound passes on. The
 * table test compares the descriptions of soundChainFor's candidates with a written list. The
 * second test compares a recorded chain with soundChainFor's own result, so the table's
 * expectations hold for playing too. File names resolve against the current directory, so each row
 * and test starts in a scratch folder.
 */
#include "TestSupport.h"
#include "platform/ProgramFolder.h"
#include "sound/SoundPlayer.h"

#include <QDir>
#include <QTemporaryDir>

// How a sound name becomes the sounds to try, best first.
class TestSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    void init() { folder = enterScratchFolder(); }

    void resolves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("chain");
        // The folder and "sounds/alarm.wav" are joined without a separator, so programFolder() has
        // to end in one.
        const QStringList defaults = {QStringLiteral("event:bell-window-system"), QStringLiteral("event:bell"),
                                      QStringLiteral("file:") + programFolder() + QStringLiteral("sounds/alarm.wav")};

        QTest::newRow("alias") << "SystemStart" << QStringList{"event:desktop-login", "event:service-login"} + defaults;
        QTest::newRow("alias in other case")
            << "mailbeep" << QStringList{"event:message-new-email", "event:message"} + defaults;
        QTest::newRow("alias with one id") << "Maximize" << QStringList{"event:window-maximized"} + defaults;
        // The alias leads to events that are already among the defaults, so three entries are
        // expected and no repeats.
        QTest::newRow("default alias, not twice") << ".Default" << defaults;
        QTest::newRow("wav in current directory") << "tick.wav" << QStringList{"file:<current>/tick.wav"} + defaults;
        // The ending decides: with .wav the name is a file, although SystemStart alone is an
        // alias.
        QTest::newRow("wav name that looks like an alias path")
            << "SystemStart.wav" << QStringList{"file:<current>/SystemStart.wav"} + defaults;
        QTest::newRow("absolute path stays") << "/tmp/x.wav" << QStringList{"file:/tmp/x.wav"} + defaults;
        QTest::newRow("empty name") << "" << defaults;
    }

    void resolves()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, chain);
        // The current directory is the test's own folder, known only once the test runs.
        chain.replaceInStrings(QStringLiteral("<current>"), QDir::currentPath());
        QStringList described;
        for (const SoundCandidate &candidate : soundChainFor(name))
            described.append(candidate.describe());
        QCOMPARE(described, chain);
    }

    // The program's player hands every request on at once, resolved against the directory current then.
    void playHandsTheChainToTheBackend()
    {
        const auto log = recordSounds();
        playSound(QStringLiteral("a.wav"));
        const QString first = QDir::currentPath();
        // The second folder gets its own variable, so the first one stays in place until the test
        // ends.
        const auto other = enterScratchFolder();
        playSound(QStringLiteral("a.wav"));
        QCOMPARE(log->calls, (QStringList{"file:" + first + "/a.wav", "file:" + QDir::currentPath() + "/a.wav"}));
        QCOMPARE(log->chains.last(), soundChainFor(QStringLiteral("a.wav")));
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
};

ORVANDEL_TEST_MAIN(TestSoundPlayer)
#include "test_SoundPlayer.moc"
