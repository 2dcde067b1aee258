#include "platform/Picture.h"

#include "platform/AppError.h"
#include "platform/QtText.h"
#include "rules/ErrorText.h"
#include "rules/Texts.h"

#include <QFileInfo>
#include <QImageReader>

namespace {
// The largest picture worth its memory: a few bytes of a run-length encoded file can claim a picture of
// hundreds of megabytes, and the window shows a 32 x 32 box.
constexpr int LargestSide = 4096;

bool withinSizeLimit(const QSize &size) { return size.width() <= LargestSide && size.height() <= LargestSide; }

QString unreadableMessage(const QString &format)
{
    if (format == u"bmp")
        return toQString(texts::DamagedBitmap);
    return QStringLiteral("画像 (.%1) を読み込めません").arg(format);
}
} // namespace

QPixmap loadPicture(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (!file.isFile() || !file.isReadable())
        throw AppError(toQString(fileNotOpenedMessage(toView(fileName))));

    const QString format = file.suffix().toLower();
    QImageReader reader(fileName, format.toLatin1());
    // The extension decides the reader, as it would on the desktop: a PNG named .bmp is a bad bitmap.
    // (Asking for the list of readers up front would load every image plugin, a cost at each start.)
    reader.setAutoDetectImageFormat(false);
    // The size comes from the header alone, before any pixel is decoded.
    if (!withinSizeLimit(reader.size()))
        throw AppError(unreadableMessage(format));
    const QImage image = reader.read();
    if (reader.error() == QImageReader::UnsupportedFormatError)
        throw AppError(QStringLiteral("不明な画像ファイルの拡張子です (.%1)").arg(format));
    if (image.isNull())
        throw AppError(unreadableMessage(format));
    return QPixmap::fromImage(image);
}
