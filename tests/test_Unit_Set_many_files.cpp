#include "TestSupport.h"
#include "app/Startup.h"
#include "forms/Unit_Main.h"
#include "forms/Unit_Set.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"

#include <QTemporaryDir>
#include <algorithm>

namespace {
constexpr int NumberedFiles = 10000;
constexpr int FixedEntryCount = 14;

QByteArray numberedName(int number) { return "sound " + QByteArray::number(number).rightJustified(5, '0') + ".wav"; }

// Names with spaces and beyond ASCII; and names that are no UTF-8 at all (Latin-1, stray bytes, a sequence
// cut short), which show a replacement character for each byte that is no UTF-8.
const QList<QByteArray> OddNames = {"  leading and trailing spaces .wav", "日本語の音.wav", "Ünïcödé.WAV"};
struct Undecodable {
    QByteArray name;
    QString shown;
};
const QList<Undecodable> UndecodableNames = {
    {"caf\xe9.wav", QStringLiteral("caf\uFFFD.wav")},
    {"bad \xff\xfe bytes.wav", QStringLiteral("bad \uFFFD\uFFFD bytes.wav")},
    {"\xe6\x97\xa5\xe6\x9c.wav", QStringLiteral("日\uFFFD\uFFFD.wav")},
};

QStringList entryTexts()
{
    QStringList texts;
    for (int i = FixedEntryCount; i < frmSet->cmbSound->count(); ++i)
        texts.append(frmSet->cmbSound->itemText(i));
    return texts;
}
} // namespace

// The settings dialog when the program's folder holds ten thousand WAV files and some awkwardly named ones.
class TestUnitSetManyFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (int i = 0; i < NumberedFiles; ++i)
            QVERIFY(create(numberedName(i)));
        for (const QByteArray &name : OddNames)
            QVERIFY(create(name));
        for (const Undecodable &file : UndecodableNames)
            QVERIFY(create(file.name));
        QDir::setCurrent(startFolder.path());
        QFile::copy(QStringLiteral(BUNDLED_CLS_BMP), startFolder.filePath(QStringLiteral("cls.bmp")));
        sounds = recordSounds();
        startUp();
    }

    void cleanupTestCase() { destroyForms(); }

    // Every file has one entry, the numbered ones in their order; a name that is no UTF-8 shows replacement
    // characters.
    void listFillsInOrder()
    {
        const QStringList listed = entryTexts();
        QCOMPARE(listed.size(), NumberedFiles + OddNames.size() + UndecodableNames.size());
        for (const QByteArray &name : OddNames)
            QVERIFY2(listed.contains(u'*' + QString::fromUtf8(name)), name.constData());
        for (const Undecodable &file : UndecodableNames)
            QVERIFY2(listed.contains(u'*' + file.shown), qPrintable(file.shown));
        QStringList numbered;
        for (const QString &entry : listed)
            if (entry.startsWith(QStringLiteral("*sound ")))
                numbered.append(entry.mid(1));
        QCOMPARE(numbered.size(), NumberedFiles);
        for (int i = 0; i < NumberedFiles; ++i)
            QCOMPARE(numbered[i].toUtf8(), numberedName(i));
    }

    // Picking any entry and pressing the preview button asks for that file from the program's folder, by the
    // bytes of its name: every file once.
    void everyEntryPlaysItsFile()
    {
        const QStringList listed = entryTexts();
        QList<QByteArray> played;
        for (int i = 0; i < listed.size(); ++i) {
            frmSet->cmbSound->setCurrentIndex(FixedEntryCount + i);
            sounds->chains.clear();
            frmSet->btnPlayClick();
            QCOMPARE(sounds->chains.size(), 1);
            const SoundCandidate &asked = sounds->chains[0].first();
            QCOMPARE(asked.kind, SoundCandidate::Kind::File);
            QCOMPARE(shownFileName(asked.name), programFolder() + listed[i].mid(1));
            played.append(fileNameBytes(asked.name));
        }
        std::sort(played.begin(), played.end());
        std::sort(made.begin(), made.end());
        QCOMPARE(played, made);
    }

private:
    bool create(const QByteArray &name)
    {
        made.append(files.create(programFolder(), name));
        return !made.last().isEmpty();
    }

    RawNamedFiles files;
    QList<QByteArray> made;
    QTemporaryDir startFolder;
    std::shared_ptr<SoundLog> sounds;
};

ORVANDEL_TEST_MAIN(TestUnitSetManyFiles)
#include "test_Unit_Set_many_files.moc"
