/*
 * Opens a file once and judges from its ELF headers whether it can be loaded into this program as
 * a shared object. The constructor keeps either the descriptor or the error, and problem() returns
 * the first obstacle it finds, or an empty string. loaderName() leads to the same open descriptor,
 * so the file loaded is the one examined even if the path has come to name another. That name
 * holds only while the object lives, as the destructor closes the descriptor.
 */
#include "sound/ModuleFile.h"

#include "platform/QtText.h"
#include "rules/PlatformTexts.h"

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
// All `size` bytes at `offset`, or false.
bool readAt(int fd, void *into, size_t size, uint64_t offset)
{
    // A short read counts as failure, just like an error, so callers never work on a half-filled
    // buffer.
    return ::pread(fd, into, size, off_t(offset)) == ssize_t(size);
}

// Where `count` items of `size` bytes from `offset` end; past any file where that overflows.
uint64_t endOf(uint64_t offset, uint64_t count, uint64_t size)
{
    // For example, 3 items of 56 bytes from offset 64 end at 64 + 168 = 232. Without the overflow
    // check, a corrupt header could wrap round to a small end that seems to fit the file.
    uint64_t length = 0, end = 0;
    if (__builtin_mul_overflow(count, size, &length) || __builtin_add_overflow(offset, length, &end))
        return UINT64_MAX;
    return end;
}

// The ELF header of the object this code is linked into, placed there by the linker: it names this
// program's processor.
extern "C" const ElfW(Ehdr) __ehdr_start;

// A processor as the ELF header names it: word size and kind, the same two fields in both classes.
QString processorOf(const ElfW(Ehdr) & header)
{
    static const std::pair<uint16_t, const char *> kinds[] = {
        {EM_386, "x86"},      {EM_X86_64, "x86-64"}, {EM_ARM, "ARM"},         {EM_AARCH64, "AArch64"},
        {EM_RISCV, "RISC-V"}, {EM_PPC, "PowerPC"},   {EM_PPC64, "PowerPC64"}, {EM_S390, "S/390"},
        {EM_MIPS, "MIPS"},    {EM_SPARCV9, "SPARC"}, {EM_IA_64, "IA-64"},     {258 /* EM_LOONGARCH */, "LoongArch"},
    };
    // A number that is not in the table still gives a usable text, such as "64-bit ELF machine
    // 999".
    const auto *kind = std::find_if(std::begin(kinds), std::end(kinds),
                                    [&](const auto &known) { return known.first == header.e_machine; });
    const unsigned char elfClass = header.e_ident[EI_CLASS];
    return QStringLiteral("%1 %2").arg(elfClass == ELFCLASS64   ? QStringLiteral("64-bit")
                                       : elfClass == ELFCLASS32 ? QStringLiteral("32-bit")
                                                                : QStringLiteral("ELF class %1").arg(elfClass),
                                       kind != std::end(kinds)
                                           ? QString::fromLatin1(kind->second)
                                           : QStringLiteral("ELF machine %1").arg(header.e_machine));
}

bool isBuiltForThisProgram(const ElfW(Ehdr) & header)
{
    return header.e_ident[EI_CLASS] == __ehdr_start.e_ident[EI_CLASS] && header.e_machine == __ehdr_start.e_machine;
}

bool isSharedObject(const ElfW(Ehdr) & header)
{
    // The entry size matters because extentOf() reads the table straight into an array of this
    // type.
    return header.e_type == ET_DYN && header.e_phentsize == sizeof(ElfW(Phdr));
}

// How far into the file its program headers, segments and section headers reach.
uint64_t extentOf(int fd, const ElfW(Ehdr) & header, uint64_t fileSize)
{
    // The table has to lie inside the file before it is read; this also keeps the subtraction
    // below from working on an overflowed end.
    const uint64_t headersEnd = endOf(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)));
    if (headersEnd > fileSize)
        return headersEnd;
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!readAt(fd, segments.data(), headersEnd - header.e_phoff, header.e_phoff))
        return headersEnd;
    uint64_t extent = std::max(headersEnd, endOf(header.e_shoff, header.e_shnum, header.e_shentsize));
    // Counts the bytes stored in the file, not the size in memory, which may be larger for
    // zero-filled data.
    for (const ElfW(Phdr) & segment : segments)
        extent = std::max(extent, endOf(segment.p_offset, 1, segment.p_filesz));
    return extent;
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
} // namespace

// O_NONBLOCK keeps the open from waiting on a pipe without a writer, and O_CLOEXEC keeps the
// descriptor out of programs started later. Each initialiser uses the one before, so the members
// must be declared in this order.
ModuleFile::ModuleFile(QString path)
    : filePath(std::move(path)), fd(::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
      openError(fd < 0 ? errno : 0)
{
}

ModuleFile::~ModuleFile()
{
    if (fd >= 0)
        ::close(fd);
}

QString ModuleFile::problem() const
{
    const QString prefix = filePath + QStringLiteral(": ");
    struct stat status {};
    if (fd < 0)
        return prefix + systemError(openError);
    if (::fstat(fd, &status) != 0)
        return prefix + systemError(errno);
    // A directory can be opened for reading too, so it is turned away here.
    if (!S_ISREG(status.st_mode))
        return prefix + QStringLiteral("not a regular file");
    ElfW(Ehdr) header{};
    if (!readAt(fd, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return prefix + QStringLiteral("not a shared object");
    // Comes before the remaining header fields are used, because their offsets and widths differ
    // between 32-bit and 64-bit files.
    if (!isBuiltForThisProgram(header))
        return prefix +
               toQString(platformTexts::ModuleForAnotherProcessor).arg(processorOf(header), processorOf(__ehdr_start));
    if (!isSharedObject(header))
        return prefix + QStringLiteral("not a shared object");
    const uint64_t fileSize = uint64_t(status.st_size);
    // Touching a mapped page that lies past the end of the file raises SIGBUS, so a shortened file
    // could bring the program down instead of just failing to load. A file of 5000 bytes with a
    // segment ending at 8192 is reported here.
    const uint64_t extent = extentOf(fd, header, fileSize);
    if (extent > fileSize)
        return prefix + QStringLiteral("cut short: %1 bytes of at least %2").arg(fileSize).arg(extent);
    return {};
}

QByteArray ModuleFile::loaderName() const { return "/proc/self/fd/" + QByteArray::number(fd); }
