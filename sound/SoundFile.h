#pragma once

#include <QString>
#include <memory>
#include <sndfile.h>

// A sound file opened for decoding: every WAV encoding Windows plays, and the Ogg files of sound themes.
class SoundFile {
public:
    // Nullptr when `path` is no regular file, cannot be read, cannot be decoded or holds no sound.
    static std::unique_ptr<SoundFile> open(const QString &path);
    ~SoundFile();
    SoundFile(const SoundFile &) = delete;
    SoundFile &operator=(const SoundFile &) = delete;

    int channels() const { return info.channels; }
    int rate() const { return info.samplerate; }
    double seconds() const { return double(info.frames) / info.samplerate; }
    // Decodes up to `frames` frames of interleaved samples (full scale ±1) into `samples`; 0 at the end.
    long read(float *samples, long frames);

private:
    SoundFile(SNDFILE *file, const SF_INFO &info) : file(file), info(info) {}

    SNDFILE *file;
    SF_INFO info;
};
