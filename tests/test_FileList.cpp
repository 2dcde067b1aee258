#include "TestSupport.h"
#include "platform/FileList.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}
} // namespace

class TestFileList : public QObject {
    Q_OBJECT
private slots:
    void init() { folder = enterScratchFolder(); }
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }

    void listsMatchingFilesSortedWithoutCase()
    {
        for (const char *name : {"B.wav", "a.WAV", "c.wav", "notes.txt", "wav", "x.wave", ".hidden.wav"})
            touch(folder->filePath(QString::fromLatin1(name)));
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("d.wav")));

        FileList list(QStringLiteral("*.wav"));
        list.setDirectory(folder->path());
        QCOMPARE(list.items(), (QStringList{"a.WAV", "B.wav", "c.wav"}));
    }

    void readOnlyFilesCount()
    {
        const QString path = folder->filePath(QStringLiteral("ro.wav"));
        touch(path);
        QFile::setPermissions(path, QFile::ReadOwner);
        FileList list(QStringLiteral("*.wav"));
        list.setDirectory(folder->path());
        QCOMPARE(list.items(), QStringList{"ro.wav"});
    }

    void severalPatterns()
    {
        for (const char *name : {"one.wav", "two.WAV", "three.ogg", "four.mp3"})
            touch(folder->filePath(QString::fromLatin1(name)));
        FileList list(QStringLiteral("*.wav;*.ogg"));
        list.setDirectory(folder->path());
        QCOMPARE(list.items(), (QStringList{"one.wav", "three.ogg", "two.WAV"}));
    }

    void emptyFolderAndCurrentDirectory()
    {
        FileList list(QStringLiteral("*.wav"));
        list.setDirectory(folder->path());
        QVERIFY(list.items().isEmpty());
        QCOMPARE(QDir::current().canonicalPath(), QDir(folder->path()).canonicalPath());
    }

private:
    // A fresh folder for every test function.
    std::unique_ptr<QTemporaryDir> folder;
};

ORVANDEL_TEST_MAIN(TestFileList)
#include "test_FileList.moc"
