#include "TestSupport.h"
#include "app/Startup.h"
#include "forms/Unit_Main.h"
#include "forms/Unit_Set.h"
#include "platform/ProgramFolder.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int NumberedFiles = 10000;
constexpr int FixedEntryCount = 14;

// Empty files beside the test program, named by raw bytes so that names which are not valid UTF-8 can be
// made and removed again; leftovers of an interrupted run are taken over and removed too.
class RawNamedFiles {
public:
    ~RawNamedFiles()
    {
        for (const QByteArray &path : created)
            ::unlink(path.constData());
    }
    bool create(const QByteArray &name)
    {
        const QByteArray path = QFile::encodeName(programFolder()) + name;
        const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (descriptor < 0)
            return false;
        ::close(descriptor);
        created.append(path);
        return true;
    }

private:
    QList<QByteArray> created;
};

QByteArray numberedName(int number) { return "sound " + QByteArray::number(number).rightJustified(5, '0') + ".wav"; }

// Names with spaces and beyond ASCII; and two that are no UTF-8 at all (Latin-1 and stray bytes), which
// could neither be shown nor found again by a shown name.
const QList<QByteArray> OddNames = {"  leading and trailing spaces .wav", "日本語の音.wav", "Ünïcödé.WAV"};
const QList<QByteArray> UndecodableNames = {"caf\xe9.wav", "bad \xff\xfe bytes.wav"};
} // namespace

// The settings dialog when the program's folder holds ten thousand WAV files and some awkwardly named ones.
class TestUnitSetManyFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (int i = 0; i < NumberedFiles; ++i)
            QVERIFY(files.create(numberedName(i)));
        for (const QByteArray &name : OddNames + UndecodableNames)
            QVERIFY(files.create(name));
        QDir::setCurrent(startFolder.path());
        QFile::copy(QStringLiteral(BUNDLED_CLS_BMP), startFolder.filePath(QStringLiteral("cls.bmp")));
        sounds = recordSounds();
        startUp();
    }

    void cleanupTestCase() { destroyForms(); }

    // Every file with a name that can be shown has one entry, the numbered ones in their order; names that
    // are not UTF-8 are left out (the count has no room for them).
    void listFillsInOrder()
    {
        QCOMPARE(frmSet->cmbSound->count(), FixedEntryCount + NumberedFiles + OddNames.size());
        QStringList listed;
        for (int i = FixedEntryCount; i < frmSet->cmbSound->count(); ++i)
            listed.append(frmSet->cmbSound->itemText(i));
        for (const QByteArray &name : OddNames)
            QVERIFY2(listed.contains(u'*' + QString::fromUtf8(name)), name.constData());
        QStringList numbered;
        for (const QString &entry : listed)
            if (entry.startsWith(QStringLiteral("*sound ")))
                numbered.append(entry.mid(1));
        QCOMPARE(numbered.size(), NumberedFiles);
        for (int i = 0; i < NumberedFiles; ++i)
            QCOMPARE(numbered[i].toUtf8(), numberedName(i));
    }

    // Picking any entry and pressing the preview button asks for that file from the program's folder.
    void everyEntryPlaysItsFile()
    {
        for (int i = FixedEntryCount; i < frmSet->cmbSound->count(); ++i) {
            frmSet->cmbSound->setCurrentIndex(i);
            sounds->calls.clear();
            frmSet->btnPlayClick();
            const QString name = frmSet->cmbSound->itemText(i).mid(1);
            QCOMPARE(sounds->calls, QStringList{"file:" + programFolder() + name});
        }
    }

private:
    RawNamedFiles files;
    QTemporaryDir startFolder;
    std::shared_ptr<SoundLog> sounds;
};

ORVANDEL_TEST_MAIN(TestUnitSetManyFiles)
#include "test_Unit_Set_many_files.moc"
