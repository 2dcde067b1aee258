#include "sound/ModuleFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
class OpenFile {
public:
    // Without blocking, whatever the file is.
    explicit OpenFile(const QString &path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    // All `size` bytes at `offset`, or false.
    bool read(void *into, size_t size, uint64_t offset) const
    {
        return ::pread(fd, into, size, off_t(offset)) == ssize_t(size);
    }
    const int fd;
};

// Where `count` items of `size` bytes from `offset` end; past any file where that overflows.
uint64_t endOf(uint64_t offset, uint64_t count, uint64_t size)
{
    uint64_t length = 0, end = 0;
    if (__builtin_mul_overflow(count, size, &length) || __builtin_add_overflow(offset, length, &end))
        return UINT64_MAX;
    return end;
}

// The loader itself tells a shared object of another processor by name.
bool isSharedObjectOfThisKind(const ElfW(Ehdr) & header)
{
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_ident[EI_CLASS] == (__ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32) &&
           header.e_type == ET_DYN && header.e_phentsize == sizeof(ElfW(Phdr));
}

// How far into the file its program headers, segments and section headers reach.
uint64_t extentOf(const OpenFile &file, const ElfW(Ehdr) & header, uint64_t fileSize)
{
    const uint64_t headersEnd = endOf(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)));
    if (headersEnd > fileSize)
        return headersEnd;
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!file.read(segments.data(), headersEnd - header.e_phoff, header.e_phoff))
        return headersEnd;
    uint64_t extent = std::max(headersEnd, endOf(header.e_shoff, header.e_shnum, header.e_shentsize));
    for (const ElfW(Phdr) & segment : segments)
        extent = std::max(extent, endOf(segment.p_offset, 1, segment.p_filesz));
    return extent;
}
} // namespace

QString moduleFileProblem(const QString &path)
{
    const OpenFile file(path);
    struct stat status {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0)
        return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return path + QStringLiteral(": not a regular file");
    ElfW(Ehdr) header{};
    if (!file.read(&header, sizeof header, 0) || !isSharedObjectOfThisKind(header))
        return path + QStringLiteral(": not a shared object");
    const uint64_t fileSize = uint64_t(status.st_size);
    const uint64_t extent = extentOf(file, header, fileSize);
    if (extent > fileSize)
        return path + QStringLiteral(": cut short: %1 bytes of at least %2").arg(fileSize).arg(extent);
    return {};
}
