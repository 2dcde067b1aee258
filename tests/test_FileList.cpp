#include "TestSupport.h"
#include "platform/FileList.h"
#include "platform/FileNames.h"
#include "sound/RegularFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>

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

    void namesThatAreNoUtf8_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QByteArray("日本語.wav") << QStringLiteral("日本語.wav");
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.wav") << QStringLiteral("caf\uFFFD.wav");
        QTest::newRow("Latin-1, upper case extension")
            << QByteArray("\xc9T\xc9.WAV") << QStringLiteral("\uFFFDT\uFFFD.WAV");
        QTest::newRow("sequence cut short") << QByteArray("\xe6\x97.wav") << QStringLiteral("\uFFFD\uFFFD.wav");
        QTest::newRow("stray continuation bytes") << QByteArray("\x80\xbf.wav") << QStringLiteral("\uFFFD\uFFFD.wav");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf.wav") << QStringLiteral("\uFFFD\uFFFD.wav");
        QTest::newRow("encoded surrogate")
            << QByteArray("\xed\xb2\x80.wav") << QStringLiteral("\uFFFD\uFFFD\uFFFD.wav");
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80.wav")
                                       << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD.wav");
        QTest::newRow("four bytes, then Latin-1")
            << QByteArray("\xf0\x9f\x92\x80\xe9.wav") << QStringLiteral("\U0001F480\uFFFD.wav");
    }

    // A name that is no UTF-8 is listed, shows a replacement character for each byte that is none, and opens
    // the file it came from.
    void namesThatAreNoUtf8()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        RawNamedFiles files;
        QVERIFY(!files.create(folder->path(), name).isEmpty());
        FileList list(QStringLiteral("*.wav"));
        list.setDirectory(folder->path());
        QCOMPARE(list.items().size(), 1);
        const QString listed = list.items()[0];
        QCOMPARE(shownFileName(listed), shown);
        QCOMPARE(fileNameBytes(listed), name);
        const int descriptor = openRegularFile(listed);
        QVERIFY(descriptor >= 0);
        ::close(descriptor);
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
