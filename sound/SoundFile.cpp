#include "sound/SoundFile.h"

#include "rules/WavCheck.h"
#include "sound/RegularFile.h"

#include <algorithm>
#include <cstring>
#include <span>

// A whole file in memory, read through libsndfile's virtual input.
struct SoundFile::Memory {
    std::vector<std::uint8_t> bytes;
    sf_count_t at = 0;

    static Memory &of(void *self) { return *static_cast<Memory *>(self); }
    static sf_count_t length(void *self) { return sf_count_t(of(self).bytes.size()); }
    static sf_count_t seek(sf_count_t offset, int whence, void *self)
    {
        Memory &memory = of(self);
        const sf_count_t base = whence == SEEK_CUR ? memory.at : whence == SEEK_END ? length(self) : 0;
        memory.at = std::clamp<sf_count_t>(base + offset, 0, length(self));
        return memory.at;
    }
    static sf_count_t read(void *into, sf_count_t count, void *self)
    {
        Memory &memory = of(self);
        const sf_count_t got = std::clamp<sf_count_t>(length(self) - memory.at, 0, count);
        std::memcpy(into, memory.bytes.data() + memory.at, size_t(got));
        memory.at += got;
        return got;
    }
    static sf_count_t write(const void *, sf_count_t, void *) { return 0; }
    static sf_count_t tell(void *self) { return of(self).at; }
};

namespace {
// The file as the WAV rule rebuilds it; what was read goes once the rebuild is made.
std::optional<std::vector<std::uint8_t>> rebuiltWav(const QString &path)
{
    const auto content = readRegularFileStart(path, qint64(wav::MaxFileBytes));
    if (!content)
        return std::nullopt;
    return wav::playableCopy(
        std::span(reinterpret_cast<const std::uint8_t *>(content->constData()), size_t(content->size())));
}
} // namespace

std::unique_ptr<SoundFile> SoundFile::openWav(const QString &path)
{
    auto rebuilt = rebuiltWav(path);
    if (!rebuilt)
        return nullptr;
    auto memory = std::make_unique<Memory>(Memory{std::move(*rebuilt)});
    static SF_VIRTUAL_IO input{Memory::length, Memory::seek, Memory::read, Memory::write, Memory::tell};
    SF_INFO info{};
    SNDFILE *file = sf_open_virtual(&input, SFM_READ, &info, memory.get());
    return decoded(file, info, std::move(memory));
}

std::unique_ptr<SoundFile> SoundFile::openThemeSound(const QString &path)
{
    const int descriptor = openRegularFile(path);
    if (descriptor < 0)
        return nullptr;
    SF_INFO info{};
    SNDFILE *file = sf_open_fd(descriptor, SFM_READ, &info, SF_TRUE);
    return decoded(file, info, nullptr);
}

std::unique_ptr<SoundFile> SoundFile::decoded(SNDFILE *file, const SF_INFO &info, std::unique_ptr<Memory> memory)
{
    if (!file)
        return nullptr;
    if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0) {
        sf_close(file);
        return nullptr;
    }
    return std::unique_ptr<SoundFile>(new SoundFile(file, info, std::move(memory)));
}

SoundFile::SoundFile(SNDFILE *file, const SF_INFO &info, std::unique_ptr<Memory> memory)
    : memory(std::move(memory)), file(file), info(info)
{
}

SoundFile::~SoundFile() { sf_close(file); }

long SoundFile::read(float *samples, long frames) { return long(sf_readf_float(file, samples, frames)); }
