#include "TestSupport.h"
#include "app/Startup.h"
#include "forms/Unit_Main.h"
#include "forms/Unit_Set.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
const QStringList FixedEntries = {"Windowsの起動", "Windowsの終了",   "プログラムエラー", "警告音",
                                  "情報",          "問い合わせ",      "一般の警告音",     "元に戻す(拡大)",
                                  "元に戻す(縮小)", "最小化",          "最大化",           "メニューコマンド",
                                  "メニューポップアップ", "新着メールの通知"};

// Files put beside the test program, where the dialog looks for WAV files; removed again afterwards.
class ProgramFolderFiles {
public:
    ~ProgramFolderFiles()
    {
        for (const QString &path : created) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            QDir().rmdir(path) || QFile::remove(path);
        }
    }
    void file(const QString &name)
    {
        QFile file(programFolder() + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        created.append(file.fileName());
    }
    void folder(const QString &name)
    {
        QVERIFY(QDir().mkdir(programFolder() + name));
        created.append(programFolder() + name);
    }

private:
    QStringList created;
};

QStringList entries()
{
    QStringList texts;
    for (int i = 0; i < frmSet->cmbSound->count(); ++i)
        texts.append(frmSet->cmbSound->itemText(i));
    return texts;
}

// Opens the dialog modally, lets `inside` work in it, and returns the dialog's result.
int runDialog(const std::function<void()> &inside)
{
    int result = -1;
    respondToModals([&] { result = frmSet->exec(); },
                    [&](QWidget *modal) {
                        QCOMPARE(modal, frmSet);
                        inside();
                    });
    return result;
}

// Picks an entry the way a user does with the keyboard on the closed list.
void pickSound(int position)
{
    frmSet->cmbSound->setFocus();
    QTest::keyClick(frmSet->cmbSound, Qt::Key_Home);
    for (int i = 0; i < position; ++i)
        QTest::keyClick(frmSet->cmbSound, Qt::Key_Down);
    QCOMPARE(frmSet->cmbSound->currentIndex(), position);
}
} // namespace

class TestUnitSet : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        files = std::make_unique<ProgramFolderFiles>();
        startFolder = std::make_unique<QTemporaryDir>();
        QFile::copy(QStringLiteral(BUNDLED_CLS_BMP), startFolder->filePath(QStringLiteral("cls.bmp")));
        QDir::setCurrent(startFolder->path());
        sounds = recordSounds();
    }

    void cleanup()
    {
        destroyForms();
        files.reset();
    }

    void fixedEntriesOnly()
    {
        createForms();
        QCOMPARE(entries(), FixedEntries);
        QCOMPARE(frmSet->cmbSound->currentIndex(), -1);
        QCOMPARE(frmSet->cmbSound->currentText(), QString());
        QCOMPARE(frmSet->se->text(), QStringLiteral("60"));
    }

    // WAV files of the program's folder follow the fixed entries, sorted without regard to case; folders,
    // hidden files and other files stay out. The folder becomes the current directory.
    void wavFilesOfProgramFolder()
    {
        for (const char *name : {"B.wav", "a.WAV", "c.wav", ".hidden.wav", "notes.txt"})
            files->file(QString::fromLatin1(name));
        files->file(QStringLiteral("ro.wav"));
        QFile::setPermissions(programFolder() + QStringLiteral("ro.wav"), QFile::ReadOwner);
        files->folder(QStringLiteral("d.wav"));

        createForms();
        QCOMPARE(entries().mid(0, 14), FixedEntries);
        QCOMPARE(entries().mid(14), (QStringList{"*a.WAV", "*B.wav", "*c.wav", "*ro.wav"}));
        QCOMPARE(QDir::current().canonicalPath(), QDir(programFolder()).canonicalPath());
    }

    void selectionStoresSound_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("sound");
        const QStringList aliases = {"SystemStart",    "SystemExit",  "AppGPFault", "SystemExclamation", "SystemAsterisk",
                                     "SystemQuestion", ".Default",    "RestoreUp",  "RestoreDown",       "Minimize",
                                     "Maximize",       "MenuCommand", "MenuPopup",  "MailBeep"};
        for (int i = 0; i < aliases.size(); ++i)
            QTest::addRow("%d", i) << i << aliases[i];
        QTest::newRow("first wav") << 14 << "a.WAV";
        QTest::newRow("second wav") << 15 << "B.wav";
    }

    // The choice is stored at once and a later Cancel does not take it back.
    void selectionStoresSound()
    {
        QFETCH(int, position);
        QFETCH(QString, sound);
        files->file(QStringLiteral("B.wav"));
        files->file(QStringLiteral("a.WAV"));
        createForms();
        frmMain->SoundName = QStringLiteral("unchanged");
        const int result = runDialog([&] {
            pickSound(position);
            QCOMPARE(frmMain->SoundName, sound);
            QTest::mouseClick(frmSet->btnCancel, Qt::LeftButton);
        });
        QCOMPARE(result, 2);
        QCOMPARE(frmMain->SoundName, sound);
    }

    void previewPlaysCurrentSound()
    {
        files->file(QStringLiteral("a.WAV"));
        createForms();
        runDialog([] {
            QTest::mouseClick(frmSet->btnPlay, Qt::LeftButton);
            pickSound(14);
            QTest::mouseClick(frmSet->btnPlay, Qt::LeftButton);
            QTest::mouseClick(frmSet->btnCancel, Qt::LeftButton);
        });
        QCOMPARE(sounds->calls, (QStringList{"cancel", "event:desktop-login", "cancel",
                                             "file:" + QDir(programFolder()).filePath("a.WAV")}));
    }

    void okStoresSeconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::newRow("as opened") << "60" << 60;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("highest") << "2147483647" << INT32_MAX;
        QTest::newRow("out of range") << "2147483648" << 0;
        QTest::newRow("decimal separator") << "1.5" << 0;
        QTest::newRow("leading space") << " 42" << 42;
        QTest::newRow("trailing space") << "42 " << 0;
        QTest::newRow("hexadecimal") << "$2A" << 42;
        QTest::newRow("signed hexadecimal") << "-$2A" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void okStoresSeconds()
    {
        QFETCH(QString, text);
        QFETCH(int, stored);
        createForms();
        frmMain->SecondsLeft = 777;
        const int result = runDialog([&] {
            frmSet->se->setText(text);
            QTest::mouseClick(frmSet->btnOK, Qt::LeftButton);
        });
        QCOMPARE(result, 1);
        QCOMPARE(frmMain->SecondsLeft, stored);
    }

    // Text, selection and everything typed survive closing, Cancel included; nothing is stored on Cancel.
    void stateCarriesOverToNextOpening()
    {
        createForms();
        frmMain->SecondsLeft = 5;
        runDialog([] {
            frmSet->se->setText(QStringLiteral("30"));
            pickSound(3);
            QTest::mouseClick(frmSet->btnCancel, Qt::LeftButton);
        });
        QCOMPARE(frmMain->SecondsLeft, 5);
        runDialog([] {
            QCOMPARE(frmSet->se->text(), QStringLiteral("30"));
            QCOMPARE(frmSet->cmbSound->currentIndex(), 3);
            frmSet->close();
        });
    }

    void closingKeys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("enter on OK") << "btnOK" << int(Qt::Key_Return) << 1;
        QTest::newRow("space on OK") << "btnOK" << int(Qt::Key_Space) << 1;
        QTest::newRow("enter on Cancel") << "btnCancel" << int(Qt::Key_Return) << 2;
        QTest::newRow("esc on a button") << "btnOK" << int(Qt::Key_Escape) << 2;
        QTest::newRow("enter on closed sound list") << "cmbSound" << int(Qt::Key_Return) << 1;
        QTest::newRow("esc on closed sound list") << "cmbSound" << int(Qt::Key_Escape) << 2;
    }

    void closingKeys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, result);
        createForms();
        frmMain->SecondsLeft = 9;
        const int got = runDialog([&] {
            auto *target = frmSet->findChild<QWidget *>(focus);
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key));
        });
        QCOMPARE(got, result);
        QCOMPARE(frmMain->SecondsLeft, result == 1 ? 60 : 9);
    }

    // The seconds field keeps Enter and Esc; the dialog stays open until a button ends it.
    void enterAndEscStayInSecondsField()
    {
        createForms();
        const int result = runDialog([] {
            frmSet->se->setFocus();
            QTest::keyClick(frmSet->se, Qt::Key_Return);
            QTest::keyClick(frmSet->se, Qt::Key_Escape);
            QVERIFY(frmSet->isVisible());
            QTest::keyClick(frmSet->se, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), frmSet->btnOK);
            QTest::keyClick(frmSet->btnOK, Qt::Key_Return);
        });
        QCOMPARE(result, 1);
    }

    void closeBoxCancels()
    {
        createForms();
        QCOMPARE(runDialog([] { frmSet->close(); }), 2);
    }

private:
    std::unique_ptr<ProgramFolderFiles> files;
    std::unique_ptr<QTemporaryDir> startFolder;
    std::shared_ptr<SoundLog> sounds;
};

ORVANDEL_TEST_MAIN(TestUnitSet)
#include "test_Unit_Set.moc"
