#include "TestSupport.h"
#include "platform/ProgramFolder.h"
#include "platform/SoundPlayer.h"

#include <QDir>
#include <QTemporaryDir>

class TestSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        folder = enterScratchFolder();
        QFile file(QStringLiteral("tick.wav"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void resolves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("playable");
        QTest::addColumn<QStringList>("calls");
        const QString bell = QStringLiteral("event:bell-window-system");
        const QString fallback = QStringLiteral("file:") + programFolder() + QStringLiteral("sounds/alarm.wav");
        const QStringList all = {"desktop-login",     "service-login",   "bell-window-system", "bell",
                                 "message-new-email", "dialog-question", "window-question"};

        QTest::newRow("alias") << "SystemStart" << all << QStringList{"cancel", "event:desktop-login"};
        QTest::newRow("alias in other case") << "mailbeep" << all << QStringList{"cancel", "event:message-new-email"};
        QTest::newRow("alias, second id") << "SystemQuestion" << QStringList{"window-question", "bell-window-system"}
                                          << QStringList{"cancel", "event:dialog-question", "event:window-question"};
        QTest::newRow("alias the theme lacks")
            << "Maximize" << QStringList{"bell-window-system"} << QStringList{"cancel", "event:window-maximized", bell};
        QTest::newRow("default alias") << ".Default" << all << QStringList{"cancel", bell};
        QTest::newRow("wav in current directory")
            << "tick.wav" << all << QStringList{"cancel", "file:<current>/tick.wav"};
        QTest::newRow("missing wav") << "gone.wav" << all << QStringList{"cancel", bell};
        QTest::newRow("empty name") << "" << all << QStringList{"cancel", bell};
        QTest::newRow("folder is no sound") << "." << all << QStringList{"cancel", bell};
        QTest::newRow("no theme at all") << "" << QStringList{} << QStringList{"cancel", bell, "event:bell", fallback};
    }

    void resolves()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, playable);
        QFETCH(QStringList, calls);
        const auto log = recordSounds(playable);
        playSound(name);
        // The current directory is the test's own folder, known only once the test runs.
        calls.replaceInStrings(QStringLiteral("<current>"), QDir::currentPath());
        QCOMPARE(log->calls, calls);
    }

    // A WAV that exists but cannot be played gives the default sound, like a missing one.
    void undecodableWavGivesDefault()
    {
        const auto log = recordSounds({QStringLiteral("bell-window-system")});
        log->filesPlay = false;
        playSound(QStringLiteral("tick.wav"));
        QCOMPARE(log->calls.mid(1), (QStringList{"file:" + QDir::current().filePath("tick.wav"),
                                                 QStringLiteral("event:bell-window-system")}));
    }

    // Each play first cuts off what is still playing.
    void everyPlayCancelsFirst()
    {
        const auto log = recordSounds();
        playSound(QStringLiteral("SystemStart"));
        playSound(QStringLiteral("SystemStart"));
        QCOMPARE(log->calls.count(QStringLiteral("cancel")), 2);
        QCOMPARE(log->calls.indexOf(QStringLiteral("cancel"), 1), 2);
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
};

ORVANDEL_TEST_MAIN(TestSoundPlayer)
#include "test_SoundPlayer.moc"
