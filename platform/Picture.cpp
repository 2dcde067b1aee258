#include "platform/Picture.h"

#include "platform/AppError.h"
#include "platform/QtText.h"
#include "rules/BmpPicture.h"
#include "rules/ErrorText.h"
#include "rules/Join.h"
#include "rules/PlatformTexts.h"
#include "rules/Texts.h"
#include "sound/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The open file, read only where the reader asks: a picture of any size costs the memory of the box.
class FileSource : public ByteSource {
public:
    explicit FileSource(int descriptor) : descriptor(descriptor)
    {
        struct stat status;
        if (fstat(descriptor, &status) == 0)
            length = uint64_t(status.st_size);
    }
    ~FileSource() override { ::close(descriptor); }
    FileSource(const FileSource &) = delete;
    FileSource &operator=(const FileSource &) = delete;

    uint64_t size() const override { return length; }

    bool read(uint64_t offset, unsigned char *buffer, size_t count) const override
    {
        if (offset > length || count > length - offset)
            return false;
        for (size_t done = 0; done < count;) {
            const ssize_t got = ::pread(descriptor, buffer + done, count - done, off_t(offset + done));
            if (got <= 0)
                return false;
            done += size_t(got);
        }
        return true;
    }

private:
    int descriptor;
    uint64_t length = 0;
};

QImage imageOf(const BmpPicture &picture)
{
    // Pixels with an opacity of their own are blended over the band, the others cover it.
    QImage image(picture.width, picture.height, picture.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), &picture.pixels[size_t(y) * BmpPicture::Side], size_t(picture.width) * 4);
    return image;
}

AppError notOpened(const QString &fileName) { return AppError(toQString(fileNotOpenedMessage(toView(fileName)))); }

QPixmap pictureIn(const ByteSource &file, const QString &fileName)
{
    // The extension chooses the reader, as on the desktop: a PNG named .bmp is a bad bitmap.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension != u"bmp")
        throw AppError(toQString(joined({platformTexts::UnknownPictureExtensionBefore, toView(extension),
                                         platformTexts::UnknownPictureExtensionAfter})));
    const std::optional<BmpPicture> picture = readBmpPicture(file);
    if (!picture)
        throw AppError(toQString(texts::DamagedBitmap));
    return QPixmap::fromImage(imageOf(*picture));
}

// A picture the program carries, in memory already.
QPixmap resourcePicture(const QString &name)
{
    QFile resource(name);
    if (!resource.open(QIODevice::ReadOnly))
        throw notOpened(name);
    const QByteArray bytes = resource.readAll();
    return pictureIn(MemorySource({reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size())}),
                     name);
}
} // namespace

QPixmap loadPicture(const QString &fileName)
{
    if (fileName.startsWith(u':'))
        return resourcePicture(fileName);
    // What is checked is what was opened: a pipe swapped in for the picture after a look at its name would
    // hold the start in a blocking open.
    const int descriptor = openRegularFile(fileName);
    if (descriptor < 0)
        throw notOpened(fileName);
    return pictureIn(FileSource(descriptor), fileName);
}
