#include "sound/RegularFile.h"

#include "platform/FileNames.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int openRegularFile(const QString &path)
{
    const int descriptor = ::open(fileNameBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

std::optional<QByteArray> readRegularFileStart(const QString &path, qint64 most)
{
    const int descriptor = openRegularFile(path);
    if (descriptor < 0)
        return std::nullopt;
    // Room for what the file holds, and a byte more to see it grow; not the whole allowance for a small file.
    struct stat status;
    const qint64 room = fstat(descriptor, &status) == 0 ? std::min(most, qint64(status.st_size) + 1) : most;
    QByteArray content(room, Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < content.size()) {
        const ssize_t got = ::read(descriptor, content.data() + filled, size_t(content.size() - filled));
        if (got <= 0) {
            if (got < 0)
                filled = -1;
            break;
        }
        filled += got;
    }
    ::close(descriptor);
    if (filled < 0)
        return std::nullopt;
    content.truncate(filled);
    return content;
}

std::optional<QByteArray> readSmallRegularFile(const QString &path, qint64 limit)
{
    // One byte more than allowed tells a file that grew past the limit after it was opened.
    auto content = readRegularFileStart(path, limit + 1);
    if (!content || content->size() > limit)
        return std::nullopt;
    return content;
}
