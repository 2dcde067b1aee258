#include "sound/SoundFile.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Opens without blocking, so that a pipe or device named like a sound cannot hang the player.
int openRegularFile(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}
} // namespace

std::unique_ptr<SoundFile> SoundFile::open(const QString &path)
{
    const int descriptor = openRegularFile(path);
    if (descriptor < 0)
        return nullptr;
    SF_INFO info{};
    SNDFILE *file = sf_open_fd(descriptor, SFM_READ, &info, SF_TRUE);
    if (!file)
        return nullptr;
    if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0) {
        sf_close(file);
        return nullptr;
    }
    return std::unique_ptr<SoundFile>(new SoundFile(file, info));
}

SoundFile::~SoundFile() { sf_close(file); }

long SoundFile::read(float *samples, long frames) { return long(sf_readf_float(file, samples, frames)); }
