#include "sound/SoundFile.h"

#include "sound/RegularFile.h"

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
