#include "platform/Picture.h"

#include "platform/AppError.h"
#include "platform/QtText.h"
#include "rules/BmpPicture.h"
#include "rules/ErrorText.h"
#include "rules/Join.h"
#include "rules/PlatformTexts.h"
#include "rules/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstring>

namespace {
// The open file, read only where the reader asks: a picture of any size costs the memory of the box.
class FileSource : public ByteSource {
public:
    explicit FileSource(QFile &file) : file(file), length(uint64_t(file.size())) {}

    uint64_t size() const override { return length; }

    bool read(uint64_t offset, unsigned char *buffer, size_t count) const override
    {
        return offset <= length && count <= length - offset && file.seek(qint64(offset)) &&
               file.read(reinterpret_cast<char *>(buffer), qint64(count)) == qint64(count);
    }

private:
    QFile &file;
    uint64_t length;
};

QImage imageOf(const BmpPicture &picture)
{
    // Pixels with an opacity of their own are blended over the band, the others cover it.
    QImage image(picture.width, picture.height, picture.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), &picture.pixels[size_t(y) * BmpPicture::Side], size_t(picture.width) * 4);
    return image;
}
} // namespace

QPixmap loadPicture(const QString &fileName)
{
    const QFileInfo info(fileName);
    QFile file(fileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw AppError(toQString(fileNotOpenedMessage(toView(fileName))));
    // The extension chooses the reader, as on the desktop: a PNG named .bmp is a bad bitmap.
    const QString extension = info.suffix().toLower();
    if (extension != u"bmp")
        throw AppError(toQString(joined({platformTexts::UnknownPictureExtensionBefore, toView(extension),
                                         platformTexts::UnknownPictureExtensionAfter})));
    const std::optional<BmpPicture> picture = readBmpPicture(FileSource(file));
    if (!picture)
        throw AppError(toQString(texts::DamagedBitmap));
    return QPixmap::fromImage(imageOf(*picture));
}
