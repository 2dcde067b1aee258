#include "rules/WavCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace wav {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint32_t LowestRate = 1000;
constexpr std::uint32_t HighestRate = 192000;
constexpr unsigned MostChannels = 8;
// The fixed part of a format chunk: tag, channels, rate, byte rate, block size, bits, extension size.
constexpr std::size_t FormatBytes = 18;
// The standard predictors of Microsoft ADPCM, the only ones its codecs apply.
constexpr unsigned MsAdpcmPredictors = 7;

std::uint16_t read16(Bytes bytes, std::size_t at) { return std::uint16_t(bytes[at] | bytes[at + 1] << 8); }
std::uint32_t read32(Bytes bytes, std::size_t at)
{
    return std::uint32_t(read16(bytes, at)) | std::uint32_t(read16(bytes, at + 2)) << 16;
}
bool isId(Bytes bytes, std::size_t at, std::string_view id)
{
    return std::equal(id.begin(), id.end(), bytes.begin() + at);
}

struct Chunks {
    std::optional<Bytes> format;
    std::optional<Bytes> data;
};

// The first format and data chunks after the RIFF header, walked by their own sizes within the file (the
// RIFF size is often wrong and is not needed). A format chunk must lie wholly inside the file; a data chunk
// cut short by its end is taken as far as it goes.
std::optional<Chunks> findChunks(Bytes file)
{
    if (file.size() < 12 || !isId(file, 0, "RIFF") || !isId(file, 8, "WAVE"))
        return std::nullopt;
    Chunks chunks;
    std::size_t at = 12;
    while (file.size() - at >= 8 && !(chunks.format && chunks.data)) {
        const std::uint64_t size = read32(file, at + 4);
        const bool isFormat = isId(file, at, "fmt ");
        const bool isData = isId(file, at, "data");
        at += 8;
        const std::size_t left = file.size() - at;
        if (isFormat && !chunks.format) {
            if (size > left)
                return std::nullopt;
            chunks.format = file.subspan(at, size);
        }
        if (isData && !chunks.data)
            chunks.data = file.subspan(at, std::min<std::uint64_t>(size, left));
        // Chunks start on even offsets.
        if (size + (size & 1) >= left)
            break;
        at += size + (size & 1);
    }
    if (!chunks.format || !chunks.data)
        return std::nullopt;
    return chunks;
}

struct Format {
    std::uint16_t tag;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint32_t byteRate;
    std::uint16_t blockSize;
    std::uint16_t bits;
    Bytes extension;
};

std::optional<Format> readFormat(Bytes chunk)
{
    if (chunk.size() < 16)
        return std::nullopt;
    Format format{read16(chunk, 0),
                  read16(chunk, 2),
                  read32(chunk, 4),
                  read32(chunk, 8),
                  read16(chunk, 12),
                  read16(chunk, 14),
                  {}};
    if (chunk.size() >= FormatBytes) {
        const std::size_t extensionSize = read16(chunk, 16);
        if (extensionSize > chunk.size() - FormatBytes)
            return std::nullopt;
        format.extension = chunk.subspan(FormatBytes, extensionSize);
    }
    return format;
}

bool isWithin(std::uint64_t value, std::uint64_t lowest, std::uint64_t highest)
{
    return value >= lowest && value <= highest;
}

// A byte rate as a codec works it out from the block size, give or take the rounding of any writer.
bool byteRateFits(const Format &format, std::uint64_t samplesPerBlock)
{
    const std::uint64_t expected = std::uint64_t(format.rate) * format.blockSize / samplesPerBlock;
    return format.byteRate > 0 &&
           isWithin(format.byteRate, expected - expected / 100 - 1, expected + expected / 100 + 1);
}

// Uncompressed samples: the block is one sample of each channel, the byte rate a second's blocks.
bool isPlainSamples(const Format &format, std::uint16_t bits, bool isFloat)
{
    const bool bitsKnown = isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    return bitsKnown && isWithin(format.channels, 1, MostChannels) && format.blockSize == format.channels * bits / 8 &&
           format.byteRate == std::uint64_t(format.rate) * format.blockSize;
}

// Valid bits, channel mask, then the sub-format's GUID, whose last 14 bytes are those of every wave-format GUID.
constexpr std::size_t ExtensionBytes = 22;
constexpr std::array<std::uint8_t, 14> GuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The format the samples are in: the tag, or for the extensible form its sub-format.
std::uint16_t sampleFormat(const Format &format)
{
    return format.tag == Extensible ? read16(format.extension, 6) : format.tag;
}

bool isExtensible(const Format &format)
{
    if (format.extension.size() != ExtensionBytes)
        return false;
    const std::uint16_t validBits = read16(format.extension, 0);
    const std::uint16_t subFormat = sampleFormat(format);
    const Bytes tail = format.extension.subspan(8);
    return isWithin(validBits, 1, format.bits) && (subFormat == Pcm || subFormat == Float) &&
           std::equal(GuidTail.begin(), GuidTail.end(), tail.begin()) &&
           isPlainSamples(format, format.bits, subFormat == Float);
}

bool isMonoOrStereo(const Format &format) { return format.channels == 1 || format.channels == 2; }

// Each channel's block starts with a 4-byte header holding one sample; the rest is 4-bit samples in words
// of 4 bytes per channel.
bool isImaAdpcm(const Format &format)
{
    if (format.bits != 4 || !isMonoOrStereo(format) || format.extension.size() != 2)
        return false;
    const unsigned header = 4u * format.channels;
    const unsigned samplesPerBlock = read16(format.extension, 0);
    return format.blockSize > header && (format.blockSize - header) % header == 0 &&
           samplesPerBlock == (format.blockSize - header) * 2u / format.channels + 1 &&
           byteRateFits(format, samplesPerBlock);
}

// Each channel's block header is 7 bytes (predictor, delta, two samples); the rest is 4-bit samples.
bool isMsAdpcm(const Format &format)
{
    if (format.bits != 4 || !isMonoOrStereo(format) || format.extension.size() < 4)
        return false;
    const unsigned header = 7u * format.channels;
    const unsigned samplesPerBlock = read16(format.extension, 0);
    const unsigned coefficients = read16(format.extension, 2);
    return coefficients >= MsAdpcmPredictors && format.extension.size() == 4 + 4 * coefficients &&
           format.blockSize > header && samplesPerBlock == (format.blockSize - header) * 2u / format.channels + 2 &&
           byteRateFits(format, samplesPerBlock);
}

// MPEG audio: its own sample rates, 8 to 320 kbit/s, and the layer-3 extension with at least one frame a block.
bool isMpeg3(const Format &format)
{
    static constexpr std::array<std::uint32_t, 9> Rates = {8000,  11025, 12000, 16000, 22050,
                                                           24000, 32000, 44100, 48000};
    if (!isMonoOrStereo(format) || std::find(Rates.begin(), Rates.end(), format.rate) == Rates.end() ||
        format.extension.size() != 12)
        return false;
    const std::uint16_t id = read16(format.extension, 0);
    const std::uint16_t frameBytes = read16(format.extension, 6);
    const std::uint16_t framesPerBlock = read16(format.extension, 8);
    return id == 1 && frameBytes > 0 && framesPerBlock > 0 && format.blockSize > 0 &&
           isWithin(format.byteRate, 1000, 40000);
}

bool isKnown(const Format &format)
{
    if (!isWithin(format.rate, LowestRate, HighestRate))
        return false;
    switch (format.tag) {
    case Pcm:
        return isPlainSamples(format, format.bits, false);
    case Float:
        return isPlainSamples(format, format.bits, true);
    case ALaw:
    case MuLaw:
        return format.bits == 8 && isMonoOrStereo(format) && isPlainSamples(format, 8, false);
    case Extensible:
        return isExtensible(format);
    case ImaAdpcm:
        return isImaAdpcm(format);
    case MsAdpcm:
        return isMsAdpcm(format);
    case Mpeg3:
        return isMpeg3(format);
    default:
        return false;
    }
}

// The extension that the format needs, nothing more: plain samples need none.
Bytes neededExtension(const Format &format)
{
    const bool plain = format.tag == Pcm || format.tag == Float || format.tag == ALaw || format.tag == MuLaw;
    return plain ? Bytes() : format.extension;
}

// A Microsoft ADPCM codec indexes its table of predictors with each block's first byte per channel,
// unchecked (Wine's asserts and ends the program).
bool predictorsKnown(const Format &format, Bytes blocks)
{
    if (format.tag != MsAdpcm)
        return true;
    for (std::size_t block = 0; block < blocks.size(); block += format.blockSize)
        for (std::size_t channel = 0; channel < format.channels; ++channel)
            if (blocks[block + channel] >= MsAdpcmPredictors)
                return false;
    return true;
}

void put16(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}
void put32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
void putId(std::vector<std::uint8_t> &out, std::string_view id) { out.insert(out.end(), id.begin(), id.end()); }

// Windows' playback takes 8- and 16-bit integer samples everywhere; wider or floating-point ones it may pass
// without a sound or garble (Wine plays 32-bit integers and 64-bit floats silently, and 24 bits in a 32-bit
// container at the wrong pitch). Such samples are handed on as 16 bits, which is more than an alarm needs.
bool needsNarrowing(const Format &format)
{
    const bool plain = format.tag == Pcm || format.tag == Float || format.tag == Extensible;
    return plain && (sampleFormat(format) == Float || format.bits > 16);
}

std::int16_t clipped16(std::int64_t value)
{
    return std::int16_t(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

// Full scale ±1 to ±32768, to the nearest step (halves up, as for integers); what lies beyond full scale
// is clipped, what is no number is silence.
std::int16_t floatTo16(double value)
{
    if (std::isnan(value))
        return 0;
    return std::int16_t(std::floor(std::clamp(value * 32768.0, -32768.0, 32767.0) + 0.5));
}

// One little-endian sample of 3, 4 or 8 bytes as a 16-bit one: an integer by its top 16 bits, rounded to
// the nearest (halves up) and clipped; a float from full scale ±1.
std::int16_t sampleAs16(Bytes sample, bool isFloat)
{
    std::uint64_t raw = 0;
    for (std::size_t i = sample.size(); i-- > 0;)
        raw = raw << 8 | sample[i];
    if (isFloat)
        return floatTo16(sample.size() == 4 ? double(std::bit_cast<float>(std::uint32_t(raw)))
                                            : std::bit_cast<double>(raw));
    const unsigned shift = 64 - 8 * unsigned(sample.size());
    const std::int64_t value = std::int64_t(raw << shift) >> shift;
    const unsigned dropped = 8 * unsigned(sample.size()) - 16;
    return clipped16((value + (std::int64_t(1) << (dropped - 1))) >> dropped);
}

std::vector<std::uint8_t> narrowedSamples(const Format &format, Bytes blocks)
{
    const std::size_t sampleBytes = format.bits / 8u;
    const bool isFloat = sampleFormat(format) == Float;
    std::vector<std::uint8_t> out;
    out.reserve(blocks.size() / sampleBytes * 2);
    for (std::size_t at = 0; at < blocks.size(); at += sampleBytes)
        put16(out, std::uint16_t(sampleAs16(blocks.subspan(at, sampleBytes), isFloat)));
    return out;
}

// The same channels and rate in 16-bit integer samples; the extensible form keeps its channel mask.
Format narrowedFormat(const Format &format)
{
    Format narrowed = format;
    narrowed.bits = 16;
    narrowed.blockSize = std::uint16_t(format.channels * 2);
    narrowed.byteRate = format.rate * narrowed.blockSize;
    if (format.tag == Float)
        narrowed.tag = Pcm;
    return narrowed;
}

std::vector<std::uint8_t> narrowedExtension(const Format &format)
{
    std::vector<std::uint8_t> extension;
    if (format.tag != Extensible)
        return extension;
    put16(extension, 16);
    extension.insert(extension.end(), format.extension.begin() + 2, format.extension.begin() + 6);
    put16(extension, Pcm);
    extension.insert(extension.end(), GuidTail.begin(), GuidTail.end());
    return extension;
}

std::vector<std::uint8_t> writeWav(const Format &format, Bytes extension, Bytes blocks)
{
    const std::size_t formatSize = FormatBytes + extension.size();
    const std::size_t pad = blocks.size() & 1;
    std::vector<std::uint8_t> out;
    out.reserve(12 + 8 + formatSize + 8 + blocks.size() + pad);
    putId(out, "RIFF");
    put32(out, std::uint32_t(4 + 8 + formatSize + 8 + blocks.size() + pad));
    putId(out, "WAVE");
    putId(out, "fmt ");
    put32(out, std::uint32_t(formatSize));
    put16(out, format.tag);
    put16(out, format.channels);
    put32(out, format.rate);
    put32(out, format.byteRate);
    put16(out, format.blockSize);
    put16(out, format.bits);
    put16(out, std::uint32_t(extension.size()));
    out.insert(out.end(), extension.begin(), extension.end());
    putId(out, "data");
    put32(out, std::uint32_t(blocks.size()));
    out.insert(out.end(), blocks.begin(), blocks.end());
    if (pad)
        out.push_back(0);
    return out;
}

} // namespace

std::optional<std::vector<std::uint8_t>> playableCopy(std::span<const std::uint8_t> file)
{
    const std::optional<Chunks> chunks = findChunks(file.first(std::min(file.size(), MaxFileBytes)));
    if (!chunks)
        return std::nullopt;
    const std::optional<Format> format = readFormat(*chunks->format);
    if (!format || !isKnown(*format))
        return std::nullopt;
    const Bytes blocks = chunks->data->first(chunks->data->size() - chunks->data->size() % format->blockSize);
    if (blocks.empty() || !predictorsKnown(*format, blocks))
        return std::nullopt;
    if (needsNarrowing(*format))
        return writeWav(narrowedFormat(*format), narrowedExtension(*format), narrowedSamples(*format, blocks));
    return writeWav(*format, neededExtension(*format), blocks);
}

} // namespace wav
