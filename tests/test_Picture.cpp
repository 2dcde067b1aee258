#include "TestSupport.h"
#include "platform/AppError.h"
#include "platform/Picture.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
bool writePicture(const QByteArray &content)
{
    QFile file(QStringLiteral("cls.bmp"));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
} // namespace

class TestPicture : public QObject {
    Q_OBJECT
private slots:
    void init() { folder = enterScratchFolder(); }

    void readsBitmap()
    {
        QFile::copy(QStringLiteral(BUNDLED_CLS_BMP), QStringLiteral("cls.bmp"));
        const QPixmap picture = loadPicture(QStringLiteral("cls.bmp"));
        QCOMPARE(picture.size(), QSize(32, 32));
        QCOMPARE(picture.toImage().pixelColor(16, 3), QImage(QStringLiteral(BUNDLED_CLS_BMP)).pixelColor(16, 3));
    }

    void refuses_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QString badBitmap = QStringLiteral("ビットマップ イメージが不正です");
        QTest::newRow("empty") << QByteArray() << badBitmap;
        QTest::newRow("truncated") << bundledBitmap().left(40) << badBitmap;
        QTest::newRow("png renamed") << pngData() << badBitmap;
        QTest::newRow("claims 60000 x 60000") << hugeBitmapHeader() << badBitmap;
        QTest::newRow("1 KB run-length bitmap of 5700 x 5700") << runLengthBitmap(5700) << badBitmap;
        QTest::newRow("4097 pixels wide") << plainBitmap(QSize(4097, 1)) << badBitmap;
        QTest::newRow("4097 pixels high") << plainBitmap(QSize(1, 4097)) << badBitmap;
        QTest::newRow("text") << QByteArray("hello") << badBitmap;
    }

    void refuses()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QVERIFY(writePicture(content));
        QCOMPARE(errorOf(QStringLiteral("cls.bmp")), message);
    }

    // Pictures up to 4096 pixels each way are read; the same encodings larger are refused above.
    void readsUpToTheSizeLimit_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QSize>("size");
        QTest::newRow("run-length, 64 x 64") << runLengthBitmap(64) << QSize(64, 64);
        QTest::newRow("4096 x 1") << plainBitmap(QSize(4096, 1)) << QSize(4096, 1);
        QTest::newRow("1 x 4096") << plainBitmap(QSize(1, 4096)) << QSize(1, 4096);
    }

    void readsUpToTheSizeLimit()
    {
        QFETCH(QByteArray, content);
        QFETCH(QSize, size);
        QVERIFY(writePicture(content));
        QCOMPARE(loadPicture(QStringLiteral("cls.bmp")).size(), size);
    }

    void missingFileOrFolder()
    {
        QCOMPARE(errorOf(QStringLiteral("cls.bmp")), QStringLiteral("ファイル cls.bmp は開けません"));
        QVERIFY(QDir().mkdir(QStringLiteral("cls.bmp")));
        QCOMPARE(errorOf(QStringLiteral("cls.bmp")), QStringLiteral("ファイル cls.bmp は開けません"));
    }

    void unknownExtension()
    {
        QFile::copy(QStringLiteral(BUNDLED_CLS_BMP), QStringLiteral("cls.xyz"));
        QCOMPARE(errorOf(QStringLiteral("cls.xyz")), QStringLiteral("不明な画像ファイルの拡張子です (.xyz)"));
    }

private:
    static QString errorOf(const QString &name)
    {
        try {
            loadPicture(name);
        } catch (const AppError &error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }

    // A fresh folder for every test function.
    std::unique_ptr<QTemporaryDir> folder;
};

ORVANDEL_TEST_MAIN(TestPicture)
#include "test_Picture.moc"
