#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <sndfile.h>
#include <vector>

// A sound file opened for decoding: a WAV file as the WAV rule both programs keep rebuilds it (so that it
// plays here exactly when it plays on Windows), and the Ogg files of sound themes.
class SoundFile {
public:
    // A WAV file: nullptr when `path` is no regular file, cannot be read, or the rule refuses it.
    static std::unique_ptr<SoundFile> openWav(const QString &path);
    // A sound theme's file, as its decoder takes it: nullptr when `path` is no regular file, cannot be read,
    // cannot be decoded or holds no sound.
    static std::unique_ptr<SoundFile> openThemeSound(const QString &path);
    ~SoundFile();
    SoundFile(const SoundFile &) = delete;
    SoundFile &operator=(const SoundFile &) = delete;

    int channels() const { return info.channels; }
    int rate() const { return info.samplerate; }
    double seconds() const { return double(info.frames) / info.samplerate; }
    // Decodes up to `frames` frames of interleaved samples (full scale ±1) into `samples`; 0 at the end.
    long read(float *samples, long frames);

private:
    struct Memory;
    static std::unique_ptr<SoundFile> decoded(SNDFILE *file, const SF_INFO &info, std::unique_ptr<Memory> memory);
    SoundFile(SNDFILE *file, const SF_INFO &info, std::unique_ptr<Memory> memory);

    // A file read from memory, for as long as it is decoded; none for one decoded from its descriptor.
    std::unique_ptr<Memory> memory;
    SNDFILE *file;
    SF_INFO info;
};
