#include "FormLayoutCheck.h"
#include "TestSupport.h"
#include "app/Startup.h"
#include "controls/PlayButton.h"
#include "forms/Unit_Main.h"
#include "forms/Unit_Set.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "platform/QtText.h"
#include "platform/WavSounds.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/FormBuilder.h"
#include "platform/frame/DrawnFrame.h"
#include "rules/SoundList.h"
#include "rules/Texts.h"
#include "rules/forms/Unit_Set_Form.h"

#include <QAbstractItemView>
#include <QDir>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {
// The fixed entries come first; the WAV files follow from this position on.
constexpr int FirstWav = int(sounds::FixedSounds.size());

QStringList fixedEntries()
{
    QStringList entries;
    for (const sounds::FixedSound &sound : sounds::FixedSounds)
        entries.append(toQString(sound.text));
    return entries;
}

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

// Empty WAV files in the user's own sound folder, made on the spot.
void userSoundFiles(const QStringList &names)
{
    QVERIFY(QDir().mkpath(userSoundFolder()));
    for (const QString &name : names) {
        QFile file(QDir(userSoundFolder()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

QStringList entries()
{
    QStringList texts;
    for (int i = 0; i < frmSet->cmbSound->count(); ++i)
        texts.append(frmSet->cmbSound->itemText(i));
    return texts;
}

// Opens the dialog modally, lets `inside` work in it, and returns the dialog's result. A check that
// fails inside leaves the dialog open; it is closed then, so that the test ends.
int runDialog(const std::function<void()> &inside)
{
    int result = -1;
    respondToModals([&] { result = frmSet->exec(); },
                    [&](QWidget *modal) {
                        QCOMPARE(modal, frmSet);
                        inside();
                        if (QTest::currentTestFailed() && frmSet->isVisible())
                            frmSet->close();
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

// Shows the countdown window first, as the program does, so that the dialog's closing hands the
// activation back to it and every opening activates the dialog afresh.
void showMainWindow()
{
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
}

// Whether the dark pixels inside the border of `face` form one solid triangle pointing right: each
// dark column one unbroken run about the same middle row, none longer than the one before, from a
// tall left edge to a point.
bool showsRightPointingTriangle(const QImage &face)
{
    const QRect inside = face.rect().adjusted(3, 3, -3, -3);
    QList<std::pair<int, int>> runs; // first and last dark row of each dark column
    bool shapeEnded = false;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        QList<int> dark;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            if (qGray(face.pixel(x, y)) < 100)
                dark.append(y);
        if (dark.isEmpty()) {
            shapeEnded = !runs.isEmpty();
            continue;
        }
        if (shapeEnded || dark.size() != dark.last() - dark.first() + 1)
            return false; // a second shape, or a column with a gap
        runs.append({dark.first(), dark.last()});
    }
    if (runs.size() < 4 || runs.first().second - runs.first().first < 6 || runs.last().second - runs.last().first > 1)
        return false;
    const int middle = runs.first().first + runs.first().second;
    for (qsizetype i = 1; i < runs.size(); ++i) {
        const int length = runs[i].second - runs[i].first;
        if (length > runs[i - 1].second - runs[i - 1].first || std::abs(runs[i].first + runs[i].second - middle) > 2)
            return false;
    }
    return true;
}

bool dialogClosed() { return !frmSet->isVisible(); }

// Gives a key's button press time to end the dialog; one still open then is closed with -1, so that
// the test fails instead of hanging.
void waitUntilClosed()
{
    if (!QTest::qWaitFor(dialogClosed, OutcomeDeadline))
        frmSet->done(-1);
}
} // namespace

class TestUnitSet : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        files = std::make_unique<ProgramFolderFiles>();
        startFolder = enterScratchFolder(true);
        // A user data folder of each test's own: the user's sound folder starts out missing.
        userData = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", QFile::encodeName(userData->path()));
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
        QCOMPARE(entries(), fixedEntries());
        QCOMPARE(frmSet->cmbSound->currentIndex(), -1);
        QCOMPARE(frmSet->cmbSound->currentText(), QString());
        QCOMPARE(frmSet->se->text(), toQString(texts::se));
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
        QCOMPARE(entries().mid(0, FirstWav), fixedEntries());
        QCOMPARE(entries().mid(FirstWav), (QStringList{"*a.WAV", "*B.wav", "*c.wav", "*ro.wav"}));
        QCOMPARE(QDir::current().canonicalPath(), QDir(programFolder()).canonicalPath());
    }

    void userSoundsFollowProgramFolders_data()
    {
        QTest::addColumn<QStringList>("programFiles");
        QTest::addColumn<QStringList>("userFiles");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("user folder only") << QStringList{} << QStringList{"b.wav", "A.WAV", ".hidden.wav", "notes.txt"}
                                          << QStringList{"*A.WAV", "*b.wav"};
        QTest::newRow("after the program folder's, each sorted")
            << QStringList{"z.wav", "y.wav"} << QStringList{"b.wav", "a.wav"}
            << QStringList{"*y.wav", "*z.wav", "*a.wav", "*b.wav"};
        QTest::newRow("a name in both once, in the program folder's place")
            << QStringList{"a.wav", "both.wav"} << QStringList{"both.wav", "c.wav"}
            << QStringList{"*a.wav", "*both.wav", "*c.wav"};
        // File names differ by case here, so these are two files.
        QTest::newRow("names differing in case")
            << QStringList{"x.wav"} << QStringList{"X.wav"} << QStringList{"*x.wav", "*X.wav"};
    }

    // The user's own WAV files follow the program folder's; the program folder stays the current directory.
    void userSoundsFollowProgramFolders()
    {
        QFETCH(QStringList, programFiles);
        QFETCH(QStringList, userFiles);
        QFETCH(QStringList, listed);
        for (const QString &name : programFiles)
            files->file(name);
        userSoundFiles(userFiles);
        createForms();
        QCOMPARE(entries().mid(0, FirstWav), fixedEntries());
        QCOMPARE(entries().mid(FirstWav), listed);
        QCOMPARE(QDir::current().canonicalPath(), QDir(programFolder()).canonicalPath());
    }

    void userFolderDefaultsToHome()
    {
        const QTemporaryDir home;
        const auto restoreHome = qScopeGuard([saved = qgetenv("HOME")] { qputenv("HOME", saved); });
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(userSoundFolder(), home.path() + QStringLiteral("/.local/share/orvandel-timer/sounds"));
        userSoundFiles({QStringLiteral("own.wav")});
        createForms();
        QCOMPARE(entries().mid(FirstWav), QStringList{"*own.wav"});
    }

    void entryPlaysItsFile_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("fromUserFolder");
        QTest::newRow("program folder only") << "*program.wav" << false;
        QTest::newRow("user folder only") << "*own.wav" << true;
        QTest::newRow("in both") << "*both.wav" << true;
    }

    // The preview, like the expiry, plays the file the entry stands for, a user's by its full path.
    void entryPlaysItsFile()
    {
        QFETCH(QString, entry);
        QFETCH(bool, fromUserFolder);
        files->file(QStringLiteral("program.wav"));
        files->file(QStringLiteral("both.wav"));
        userSoundFiles({QStringLiteral("both.wav"), QStringLiteral("own.wav")});
        createForms();
        const int position = entries().indexOf(entry);
        QVERIFY(position >= FirstWav);
        runDialog([&] {
            pickSound(position);
            QTest::mouseClick(frmSet->btnPlay, Qt::LeftButton);
            QTest::mouseClick(frmSet->btnCancel, Qt::LeftButton);
        });
        const QString folder = fromUserFolder ? userSoundFolder() : programFolder();
        QCOMPARE(sounds->calls, QStringList{"file:" + QDir(folder).filePath(entry.mid(1))});
    }

    void namesThatAreNoUtf8_data()
    {
        QTest::addColumn<bool>("inUserFolder");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("entry");
        QTest::newRow("Latin-1, program folder")
            << false << QByteArray("caf\xe9.wav") << QStringLiteral("*caf\uFFFD.wav");
        QTest::newRow("Latin-1, user folder") << true << QByteArray("caf\xe9.wav") << QStringLiteral("*caf\uFFFD.wav");
        QTest::newRow("cut sequence, user folder")
            << true << QByteArray("\xe9\x9f.wav") << QStringLiteral("*\uFFFD\uFFFD.wav");
    }

    // A name that is no UTF-8, in either folder, is listed with replacement characters and plays its file by
    // the bytes of its name.
    void namesThatAreNoUtf8()
    {
        QFETCH(bool, inUserFolder);
        QFETCH(QByteArray, name);
        QFETCH(QString, entry);
        const QString folder = inUserFolder ? userSoundFolder() : programFolder();
        QVERIFY(QDir().mkpath(folder));
        RawNamedFiles raw;
        const QByteArray path = raw.create(folder, name);
        QVERIFY(!path.isEmpty());
        createForms();
        QCOMPARE(entries().mid(FirstWav), QStringList{entry});
        runDialog([&] {
            pickSound(FirstWav);
            QTest::mouseClick(frmSet->btnPlay, Qt::LeftButton);
            QTest::mouseClick(frmSet->btnCancel, Qt::LeftButton);
        });
        QCOMPARE(sounds->chains.size(), 1);
        QCOMPARE(fileNameBytes(sounds->chains[0].first().name), path);
    }

    void selectionStoresSound_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("sound");
        for (int i = 0; i < FirstWav; ++i)
            QTest::addRow("%d", i) << i << toQString(sounds::FixedSounds[i].alias);
        QTest::newRow("first wav") << FirstWav << "a.WAV";
        QTest::newRow("second wav") << FirstWav + 1 << "B.wav";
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
            pickSound(FirstWav);
            QTest::mouseClick(frmSet->btnPlay, Qt::LeftButton);
            QTest::mouseClick(frmSet->btnCancel, Qt::LeftButton);
        });
        QCOMPARE(sounds->calls,
                 (QStringList{"event:desktop-login", "file:" + QDir(programFolder()).filePath("a.WAV")}));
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
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("result");
        const int none = Qt::NoModifier;
        const int alt = Qt::AltModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("enter on OK") << "btnOK" << int(Qt::Key_Return) << none << 1;
        QTest::newRow("space on OK") << "btnOK" << int(Qt::Key_Space) << none << 1;
        QTest::newRow("enter on Cancel") << "btnCancel" << int(Qt::Key_Return) << none << 2;
        QTest::newRow("space on Cancel") << "btnCancel" << int(Qt::Key_Space) << none << 2;
        QTest::newRow("esc on a button") << "btnOK" << int(Qt::Key_Escape) << none << 2;
        QTest::newRow("esc on the play button") << "btnPlay" << int(Qt::Key_Escape) << none << 2;
        QTest::newRow("enter on closed sound list") << "cmbSound" << int(Qt::Key_Return) << none << 1;
        QTest::newRow("esc on closed sound list") << "cmbSound" << int(Qt::Key_Escape) << none << 2;
        QTest::newRow("alt+O in the seconds field") << "se" << int(Qt::Key_O) << alt << 1;
        QTest::newRow("alt+C in the seconds field") << "se" << int(Qt::Key_C) << alt << 2;
        QTest::newRow("alt+O on the sound list") << "cmbSound" << int(Qt::Key_O) << alt << 1;
        QTest::newRow("alt+shift+C on the sound list") << "cmbSound" << int(Qt::Key_C) << alt + shift << 2;
        QTest::newRow("O on Cancel") << "btnCancel" << int(Qt::Key_O) << none << 1;
        QTest::newRow("shift+O on the play button") << "btnPlay" << int(Qt::Key_O) << shift << 1;
        QTest::newRow("C on OK") << "btnOK" << int(Qt::Key_C) << none << 2;
    }

    // OK stores the seconds before the dialog gives its result; every other way stores nothing.
    void closingKeys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, result);
        createForms();
        frmMain->SecondsLeft = 9;
        int storedAtResult = -1;
        connect(frmSet, &QDialog::finished, this, [&] { storedAtResult = frmMain->SecondsLeft; });
        const int got = runDialog([&] {
            auto *target = frmSet->findChild<QWidget *>(focus);
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            waitUntilClosed();
        });
        QCOMPARE(got, result);
        QCOMPARE(storedAtResult, result == 1 ? 60 : 9);
    }

    // The seconds field keeps Enter and Esc; the dialog stays open until a button ends it.
    void enterAndEscStayInSecondsField()
    {
        createForms();
        const auto beeps = recordBeeps();
        const int result = runDialog([&] {
            frmSet->se->setFocus();
            QTest::keyClick(frmSet->se, Qt::Key_Return);
            QCOMPARE(*beeps, 1);
            QTest::keyClick(frmSet->se, Qt::Key_Escape);
            QCOMPARE(*beeps, 1);
            QVERIFY(frmSet->isVisible());
            QTest::keyClick(frmSet->se, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), frmSet->btnOK);
            QTest::keyClick(frmSet->btnOK, Qt::Key_Return);
        });
        QCOMPARE(result, 1);
    }

    // Alt with a letter is no typing: letters without a button leave the seconds field as it was, and
    // Alt+O still presses OK.
    void altLettersTypeNothingInSecondsField()
    {
        createForms();
        const auto beeps = recordBeeps();
        const int result = runDialog([&] {
            frmSet->se->setFocus();
            QTest::keyClicks(frmSet->se, QStringLiteral("1"));
            for (const Qt::Key letter : {Qt::Key_S, Qt::Key_X, Qt::Key_Q})
                QTest::keyClick(frmSet->se, letter, Qt::AltModifier);
            QCOMPARE(frmSet->se->text(), QStringLiteral("1"));
            QTest::keyClick(frmSet->se, Qt::Key_O, Qt::AltModifier);
            waitUntilClosed();
        });
        QCOMPARE(result, 1);
        QCOMPARE(frmMain->SecondsLeft, 1);
        QCOMPARE(*beeps, 0);
    }

    void closeBoxCancels()
    {
        createForms();
        QCOMPARE(runDialog([] { frmSet->close(); }), 2);
    }

    // The outer frame's corner goes to its fixed place, also when the countdown window is elsewhere.
    void firstOpeningPlacesTheOuterFrame()
    {
        createForms();
        showMainWindow();
        runDialog([] {
            QCOMPARE(frmSet->frameGeometry(), QRect(290, 589, 174, 152));
            // The client area lies inside the frame the dialog draws.
            QCOMPARE(frmSet->clientScroll->geometry(), QRect(0, 0, 174, 152).marginsRemoved(frmSet->contentsMargins()));
            QVERIFY(!frmSet->contentsMargins().isNull());
            frmSet->close();
        });
    }

    // Place, size, focus and text of one opening are those of the next; the first opening starts in
    // the seconds field with its text selected, and each opening selects it again when it has the focus.
    void placeSizeFocusAndTextCarryOver()
    {
        createForms();
        showMainWindow();
        QRect frame;
        runDialog([&] {
            QCOMPARE(QApplication::focusWidget(), frmSet->se);
            QCOMPARE(frmSet->se->selectedText(), toQString(texts::se));
            QTest::keyClicks(frmSet->se, QStringLiteral("30"));
            frmSet->move(100, 120);
            frmSet->resize(200, 160);
            frame = frmSet->frameGeometry();
            frmSet->btnCancel->setFocus();
            QTest::keyClick(frmSet->btnCancel, Qt::Key_Escape);
        });
        runDialog([&] {
            QCOMPARE(frmSet->frameGeometry(), frame);
            QCOMPARE(QApplication::focusWidget(), frmSet->btnCancel);
            QCOMPARE(frmSet->se->text(), QStringLiteral("30"));
            frmSet->se->setFocus();
            QTest::keyClick(frmSet->se, Qt::Key_O, Qt::AltModifier);
            waitUntilClosed();
        });
        QCOMPARE(frmMain->SecondsLeft, 30);
        runDialog([] {
            QCOMPARE(QApplication::focusWidget(), frmSet->se);
            QCOMPARE(frmSet->se->selectedText(), QStringLiteral("30"));
            frmSet->close();
        });
    }

    // Tab goes round se, btnOK, btnCancel, cmbSound, btnPlay; Shift+Tab the other way.
    void tabOrder()
    {
        createForms();
        showMainWindow();
        runDialog([] {
            const QList<QWidget *> cycle = {frmSet->se, frmSet->btnOK, frmSet->btnCancel, frmSet->cmbSound,
                                            frmSet->btnPlay};
            frmSet->se->setFocus();
            for (qsizetype i = 1; i <= cycle.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), cycle[i % cycle.size()]);
            }
            for (qsizetype i = cycle.size() - 1; i >= 0; --i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                QCOMPARE(QApplication::focusWidget(), cycle[i]);
            }
            frmSet->close();
        });
    }

    void keysThatKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QStringList>("sounds");
        const QStringList preview = {"event:desktop-login"};
        QTest::newRow("O in the seconds field") << "se" << int(Qt::Key_O) << 1 << QStringList();
        QTest::newRow("C in the seconds field") << "se" << int(Qt::Key_C) << 1 << QStringList();
        QTest::newRow("O on the sound list") << "cmbSound" << int(Qt::Key_O) << 0 << QStringList();
        QTest::newRow("enter on the play button") << "btnPlay" << int(Qt::Key_Return) << 0 << preview;
        QTest::newRow("space on the play button") << "btnPlay" << int(Qt::Key_Space) << 0 << preview;
    }

    void keysThatKeepTheDialogOpen()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, beeps);
        QFETCH(QStringList, sounds);
        createForms();
        const auto beeped = recordBeeps();
        const int result = runDialog([&] {
            auto *target = frmSet->findChild<QWidget *>(focus);
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key));
            QTRY_COMPARE_WITH_TIMEOUT(*beeped, beeps, OutcomeDeadline);
            QTRY_COMPARE_WITH_TIMEOUT(this->sounds->calls, sounds, OutcomeDeadline);
            // A button pressed from the keyboard would end the dialog a moment later.
            QVERIFY(!QTest::qWaitFor(dialogClosed, NothingHappensWait));
            frmSet->close();
        });
        QCOMPARE(result, 2);
        QCOMPARE(*beeped, beeps);
        QCOMPARE(this->sounds->calls, sounds);
    }

    void openSoundListTakesEnterAndEsc_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosen");
        QTest::newRow("enter, nothing chosen") << int(Qt::Key_Return) << -1;
        QTest::newRow("enter, an entry chosen") << int(Qt::Key_Return) << 3;
        QTest::newRow("esc, nothing chosen") << int(Qt::Key_Escape) << -1;
        QTest::newRow("esc, an entry chosen") << int(Qt::Key_Escape) << 3;
    }

    // The keys only close the open list: the dialog stays, and the choice stays what it was, also where
    // nothing was chosen and the list shows its first entry under the focus.
    void openSoundListTakesEnterAndEsc()
    {
        QFETCH(int, key);
        QFETCH(int, chosen);
        createForms();
        showMainWindow();
        frmSet->cmbSound->setCurrentIndex(chosen);
        const QString soundName = frmMain->SoundName;
        runDialog([&] {
            frmSet->cmbSound->setFocus();
            frmSet->cmbSound->showPopup();
            QWidget *list = frmSet->cmbSound->view();
            QTRY_VERIFY(list->isVisible());
            QVERIFY(QTest::qWaitForWindowActive(list->window()));
            QTest::keyClick(list, Qt::Key(key));
            QTRY_VERIFY(!list->isVisible());
            // The key, passed on to the dialog, would press a button, which ends it a moment later.
            QVERIFY(!QTest::qWaitFor(dialogClosed, NothingHappensWait));
            QCOMPARE(frmSet->cmbSound->currentIndex(), chosen);
            QCOMPARE(frmMain->SoundName, soundName);
            frmSet->close();
        });
    }

    void soundListOpensAsList_data()
    {
        QTest::addColumn<int>("dialogTop");
        QTest::addColumn<QString>("wavFile");
        QTest::addColumn<bool>("below");
        QTest::newRow("room below") << 100 << QString() << true;
        QTest::newRow("no room below") << 640 << QString() << false;
        QTest::newRow("entry wider than the field")
            << 100 << QStringLiteral("an alarm sound with a name much wider than its field.wav") << true;
    }

    // The open list shows 8 rows of the item height at a time and scrolls for more; it lies right below
    // the field, or right above it where the screen has no room below, and is exactly as wide.
    void soundListOpensAsList()
    {
        QFETCH(int, dialogTop);
        QFETCH(QString, wavFile);
        QFETCH(bool, below);
        if (!wavFile.isEmpty())
            files->file(wavFile);
        createForms();
        runDialog([&] {
            frmSet->move(290, dialogTop);
            QComboBox *list = frmSet->cmbSound;
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F4);
            QAbstractItemView *rows = list->view();
            QTRY_VERIFY(rows->isVisible());
            const QRect field(list->mapToGlobal(QPoint()), list->size());
            const QRect popup = rows->window()->frameGeometry();
            QCOMPARE(popup.left(), field.left());
            QCOMPARE(popup.width(), field.width());
            if (below)
                QCOMPARE(popup.top(), field.bottom() + 1);
            else
                QCOMPARE(popup.bottom(), field.top() - 1);
            for (int row = 0; row < list->count(); ++row)
                QCOMPARE(rows->visualRect(rows->model()->index(row, 0)).height(), 12);
            QCOMPARE(rows->viewport()->height(), 8 * 12);
            QVERIFY(rows->verticalScrollBar()->isVisible());
            QVERIFY(!rows->horizontalScrollBar()->isVisible());
            QTest::keyClick(rows, Qt::Key_Escape);
            QTRY_VERIFY(!rows->isVisible());
            frmSet->close();
        });
    }

    void scrollBars_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("smaller both ways") << QSize(150, 100) << true << true;
        QTest::newRow("larger both ways") << QSize(170, 120) << false << false;
        QTest::newRow("just fits") << QSize(164, 113) << false << false;
        QTest::newRow("too narrow") << QSize(163, 160) << true << false;
        QTest::newRow("too low") << QSize(200, 112) << false << true;
    }

    // Scroll bars show exactly when the client area is smaller than the objects reach.
    void scrollBars()
    {
        QFETCH(QSize, client);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        createForms();
        runDialog([&] {
            frmSet->resize(client.grownBy(frmSet->contentsMargins()));
            // The scroll area settles its scroll bars in posted layout requests.
            QApplication::processEvents();
            QCOMPARE(frmSet->clientScroll->horizontalScrollBar()->isVisible(), horizontal);
            QCOMPARE(frmSet->clientScroll->verticalScrollBar()->isVisible(), vertical);
            frmSet->close();
        });
    }

    void layout_data() { addRowPerObject(forms::setForm()); }

    // At 96 dpi every object sits where the form data puts it in the client area, with its text, in its font
    // at 12 pixels.
    void layout()
    {
        QFETCH(int, index);
        createForms();
        QCOMPARE(frmSet->logicalDpiY(), 96);
        runDialog([&] {
            const forms::FormRow &row = forms::setForm().items[index];
            checkObjectAgainstRow(frmSet, frmSet->client, forms::setForm(), row);
            // The client area starts at the scrolling area's corner.
            QCOMPARE(formObject<QWidget>(frmSet, row.name)->mapTo(frmSet->clientScroll, QPoint()),
                     QPoint(row.left, row.top));
            frmSet->close();
        });
    }

    void windowOfTheFormData()
    {
        createForms();
        checkWindowAgainstTable(frmSet, forms::setForm());
    }

    void tabOrderOfTheFormData()
    {
        createForms();
        showMainWindow();
        runDialog([] {
            checkTabOrderAgainstTable(frmSet, forms::setForm());
            frmSet->close();
        });
    }

    // The form font falls back on one that has every character of the caption, half-width katakana
    // included; the caption is as large as its text.
    void captionInTheFormFont()
    {
        registerFontSubstitutions();
        createForms();
        const QString caption = toQString(texts::lbl);
        QCOMPARE(frmSet->lbl->text(), caption);
        const QFontMetrics metrics(frmSet->lbl->font());
        for (QChar character : caption)
            QVERIFY2(metrics.inFont(character), qPrintable(QString(character)));
        runDialog([&] {
            QCOMPARE(frmSet->lbl->mapTo(frmSet->clientScroll, QPoint()), QPoint(8, 8));
            QCOMPARE(frmSet->lbl->height(), metrics.height());
            QVERIFY(frmSet->lbl->width() >= metrics.horizontalAdvance(caption));
            QVERIFY(frmSet->lbl->width() <= metrics.horizontalAdvance(caption) + 2);
            frmSet->close();
        });
    }

    // Caption, frame buttons, creation order and the default button come with the form.
    void dialogFrameAndObjects()
    {
        createForms();
        QCOMPARE(frmSet->windowTitle(), shownTexts::settingsCaption());
        const auto *frame = frmSet->findChild<DrawnFrame *>();
        QVERIFY(frame);
        QCOMPARE(frame->frameStyle(), (FrameStyle{.kind = FrameKind::Sizeable, .icon = true, .closeBox = true}));
        QStringList created;
        for (const QObject *child : frmSet->client->children())
            created.append(child->objectName());
        QCOMPARE(created, (QStringList{"lbl", "se", "btnOK", "btnCancel", "cmbSound", "btnPlay"}));
        QVERIFY(frmSet->btnOK->isDefault());
        QVERIFY(!frmSet->btnCancel->isDefault());
        QCOMPARE(frmSet->btnOK->text(), toQString(texts::btnOK));
        QCOMPARE(frmSet->btnCancel->text(), toQString(texts::btnCancel));
    }

    void rendering()
    {
        createForms();
        runDialog([] {
            QVERIFY(saveRendering(frmSet, QStringLiteral("settings")));
            frmSet->close();
        });
    }

    // The play button shows a right-pointing triangle and never the bare "4" of its caption: with the
    // symbol font where it is installed, drawn where not. A "4" in a text font is no triangle.
    void playButtonShowsATriangle()
    {
        registerFontSubstitutions();
        createForms();
        runDialog([] {
            QVERIFY(showsRightPointingTriangle(frmSet->btnPlay->grab().toImage()));
            frmSet->close();
        });
        QPushButton digit(toQString(texts::btnPlay));
        digit.setFont(frmSet->font());
        digit.resize(20, 20);
        QVERIFY(!showsRightPointingTriangle(digit.grab().toImage()));
    }

private:
    std::unique_ptr<ProgramFolderFiles> files;
    std::unique_ptr<QTemporaryDir> startFolder;
    std::unique_ptr<QTemporaryDir> userData;
    std::shared_ptr<SoundLog> sounds;
};

ORVANDEL_TEST_MAIN(TestUnitSet)
#include "test_Unit_Set.moc"
