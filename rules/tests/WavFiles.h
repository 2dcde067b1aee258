#pragma once

#include "rules/WavCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// WAV files made by the tests, byte by byte: the formats the WAV rule knows, damaged ones, and the table of
// shapes that both programs must play alike (or both refuse), each with the file the rule hands a player.
namespace wavfiles {

using Bytes = std::vector<std::uint8_t>;

using Tag = wav::Tag;
using enum wav::Tag;

inline void add16(Bytes &out, std::uint32_t value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}
inline void add32(Bytes &out, std::uint32_t value)
{
    add16(out, value & 0xFFFF);
    add16(out, value >> 16);
}
inline void addText(Bytes &out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
inline void append(Bytes &out, const Bytes &more) { out.insert(out.end(), more.begin(), more.end()); }

struct Format {
    std::uint16_t tag;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint32_t byteRate;
    std::uint16_t blockSize;
    std::uint16_t bits;
    Bytes extension;
};

// The 18 bytes of a format chunk and the extension, whose size it states.
inline Bytes formatBody(const Format &format)
{
    Bytes body;
    add16(body, format.tag);
    add16(body, format.channels);
    add32(body, format.rate);
    add32(body, format.byteRate);
    add16(body, format.blockSize);
    add16(body, format.bits);
    add16(body, std::uint32_t(format.extension.size()));
    append(body, format.extension);
    return body;
}

// A chunk with its even-offset padding; `claimed` replaces its true size in the header.
inline Bytes chunk(std::string_view id, const Bytes &body, std::optional<std::uint32_t> claimed = std::nullopt)
{
    Bytes out;
    addText(out, id);
    add32(out, claimed.value_or(std::uint32_t(body.size())));
    append(out, body);
    if (body.size() % 2)
        out.push_back(0);
    return out;
}

inline Bytes riff(const std::vector<Bytes> &chunks, std::string_view form = "WAVE")
{
    Bytes out;
    addText(out, "RIFF");
    std::size_t size = 4;
    for (const Bytes &part : chunks)
        size += part.size();
    add32(out, std::uint32_t(size));
    addText(out, form);
    for (const Bytes &part : chunks)
        append(out, part);
    return out;
}

inline Bytes guidTail() { return {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}; }

inline Format plainFormat(std::uint16_t tag, std::uint16_t channels, std::uint16_t bits, std::uint32_t rate)
{
    const std::uint16_t block = std::uint16_t(channels * bits / 8);
    return {tag, channels, rate, rate * block, block, bits, {}};
}
inline Format pcm(std::uint16_t channels, std::uint16_t bits, std::uint32_t rate = 22050)
{
    return plainFormat(Pcm, channels, bits, rate);
}
inline Format ieeeFloat(std::uint16_t bits, std::uint16_t channels = 1, std::uint32_t rate = 44100)
{
    return plainFormat(Float, channels, bits, rate);
}
inline Format companded(std::uint16_t tag) { return plainFormat(tag, 1, 8, 8000); }
// The extensible form with a speaker for each channel (as far as there are speaker positions).
inline Format extensible(std::uint16_t subFormat, std::uint16_t channels = 2, std::uint16_t bits = 32,
                         std::uint16_t validBits = 24, std::uint32_t rate = 48000)
{
    Format format = plainFormat(Extensible, channels, bits, rate);
    add16(format.extension, validBits);
    add32(format.extension, channels < 18 ? (1u << channels) - 1 : 0);
    add16(format.extension, subFormat);
    append(format.extension, guidTail());
    return format;
}
inline Format imaAdpcm(std::uint16_t channels)
{
    const std::uint16_t block = std::uint16_t(256 * channels);
    const std::uint16_t samples = std::uint16_t((block - 4 * channels) * 2 / channels + 1);
    Bytes extension;
    add16(extension, samples);
    return {ImaAdpcm, channels, 22050, 22050u * block / samples, block, 4, extension};
}
inline Format msAdpcm(std::uint16_t channels)
{
    const std::uint16_t block = std::uint16_t(256 * channels);
    const std::uint16_t samples = std::uint16_t((block - 7 * channels) * 2 / channels + 2);
    Bytes extension;
    add16(extension, samples);
    add16(extension, 7);
    for (const auto &[first, second] : std::vector<std::pair<int, int>>{
             {256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}) {
        add16(extension, std::uint16_t(first));
        add16(extension, std::uint16_t(second));
    }
    return {MsAdpcm, channels, 22050, 22050u * block / samples, block, 4, extension};
}
inline Format mpeg3()
{
    Bytes extension;
    add16(extension, 1);    // MPEG
    add32(extension, 2);    // no padding
    add16(extension, 417);  // bytes a frame
    add16(extension, 1);    // frames a block
    add16(extension, 1393); // codec delay
    return {Mpeg3, 2, 44100, 16000, 1, 0, extension};
}
// GSM 6.10 as Windows writes it: 320 samples in blocks of 65 bytes.
inline Format gsm610()
{
    Bytes extension;
    add16(extension, 320);
    return {Gsm610, 1, 8000, 1625, 65, 0, extension};
}

// `blocks` whole blocks of the format: bytes counting up, with a predictor the codec knows where a
// Microsoft ADPCM block names one.
inline Bytes samples(const Format &format, int blocks)
{
    Bytes data(std::size_t(format.blockSize) * blocks);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = std::uint8_t(i * 7 + 3);
    if (format.tag == MsAdpcm)
        for (std::size_t block = 0; block < data.size(); block += format.blockSize)
            for (std::size_t channel = 0; channel < format.channels; ++channel)
                data[block + channel] = std::uint8_t((block / format.blockSize + channel) % 7);
    return data;
}

// The file as a player is to get it: the format and the data's whole blocks, nothing else.
inline Bytes minimalFile(const Format &format, const Bytes &data)
{
    const bool plain = format.tag == Pcm || format.tag == Float || format.tag == ALaw || format.tag == MuLaw;
    Format written = format;
    if (plain)
        written.extension.clear();
    return riff({chunk("fmt ", formatBody(written)), chunk("data", data)});
}

inline Bytes wavFile(const Format &format, int blocks = 4) { return minimalFile(format, samples(format, blocks)); }

// ---- Tones ----------------------------------------------------------------------------------------------

// The pitch of every tone of the shapes, and how long each lasts.
inline constexpr double ToneHertz = 660;
inline constexpr double ToneSeconds = 0.8;

// G.711 as its reference coder has it, from 16-bit samples.
inline std::uint8_t aLaw(std::int16_t sample)
{
    int value = sample >> 3;
    std::uint8_t mask = 0xD5;
    if (value < 0) {
        mask = 0x55;
        value = -value - 1;
    }
    int segment = 0;
    while (segment < 8 && value > (0x1F << segment))
        ++segment;
    if (segment >= 8)
        return std::uint8_t(0x7F ^ mask);
    const int steps = segment < 2 ? (value >> 1) & 0xF : (value >> segment) & 0xF;
    return std::uint8_t(((segment << 4) | steps) ^ mask);
}
inline std::uint8_t muLaw(std::int16_t sample)
{
    int value = sample >> 2;
    std::uint8_t mask = 0xFF;
    if (value < 0) {
        mask = 0x7F;
        value = -value;
    }
    value = std::min(value, 8159) + 0x21;
    int segment = 0;
    while (segment < 8 && value > (0x3F << segment))
        ++segment;
    if (segment >= 8)
        return std::uint8_t(0x7F ^ mask);
    return std::uint8_t(((segment << 4) | ((value >> (segment + 1)) & 0xF)) ^ mask);
}

inline std::uint16_t sampleFormat(const Format &format)
{
    return format.tag == Extensible ? std::uint16_t(format.extension[6] | format.extension[7] << 8) : format.tag;
}

// One 16-bit sample in the format's samples: widened exactly, so that a player narrowing it back to 16 bits
// gets the very value; companded by G.711.
inline void addSample(Bytes &out, const Format &format, std::int16_t value)
{
    const std::uint16_t kind = sampleFormat(format);
    if (kind == ALaw || kind == MuLaw) {
        out.push_back(kind == ALaw ? aLaw(value) : muLaw(value));
    } else if (kind == Float && format.bits == 32) {
        std::uint32_t bits;
        const float widened = float(value / 32768.0);
        std::memcpy(&bits, &widened, 4);
        add32(out, bits);
    } else if (kind == Float) {
        std::uint64_t bits;
        const double widened = value / 32768.0;
        std::memcpy(&bits, &widened, 8);
        add32(out, std::uint32_t(bits));
        add32(out, std::uint32_t(bits >> 32));
    } else if (format.bits == 8) {
        out.push_back(std::uint8_t((value >> 8) + 128));
    } else {
        const unsigned zeros = format.bits - 16u;
        const std::uint32_t widened = std::uint32_t(std::int32_t(value) * (1 << zeros));
        for (unsigned byte = 0; byte < format.bits / 8u; ++byte)
            out.push_back(std::uint8_t(widened >> (8 * byte)));
    }
}

// A sine at `hertz`, at half of full scale, the same in every channel, in the format's samples.
inline Bytes tone(const Format &format, double hertz = ToneHertz, double seconds = ToneSeconds)
{
    Bytes out;
    const auto frames = std::size_t(format.rate * seconds);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const auto value =
            std::int16_t(std::lround(16384 * std::sin(2 * std::numbers::pi * hertz * double(frame) / format.rate)));
        for (unsigned channel = 0; channel < format.channels; ++channel)
            addSample(out, format, value);
    }
    return out;
}

// The format with 16-bit integer samples that wider and float samples are handed on in: the same channels
// and rate; the extensible form keeps its channel mask.
inline Format narrowed(const Format &format)
{
    if (format.tag != Extensible)
        return pcm(format.channels, 16, format.rate);
    Format out = plainFormat(Extensible, format.channels, 16, format.rate);
    out.extension = format.extension;
    out.extension[0] = 16;
    out.extension[1] = 0;
    out.extension[6] = Pcm;
    out.extension[7] = 0;
    return out;
}

// ---- The shapes both programs play alike ----------------------------------------------------------------

struct Shape {
    std::string name;
    Bytes file;
    // What the rule hands a player; nothing where both programs give the default sound instead.
    std::optional<Bytes> rebuilt;
};

// A tone in `format`, whose rebuilt file holds the same tone in the format a player gets.
inline Shape toneShape(std::string name, const Format &format)
{
    const bool wide = sampleFormat(format) == Float || format.bits > 16;
    const Format played = wide ? narrowed(format) : format;
    return {std::move(name), minimalFile(format, tone(format)), minimalFile(played, tone(played))};
}

// A file the rule refuses, though it may be one that some decoder plays.
inline Shape refusedShape(std::string name, Bytes file) { return {std::move(name), std::move(file), std::nullopt}; }

// Chunks with nothing a player needs, each `bytes` long.
inline Bytes smallChunks(int count, std::size_t bytes)
{
    Bytes out;
    for (int i = 0; i < count; ++i)
        append(out, chunk("junk", Bytes(bytes, std::uint8_t(i))));
    return out;
}

// Shapes of valid WAV files, each holding the tone at ToneHertz, with the verdict both programs give:
// played (from the rebuilt file), or refused for the default sound.
inline std::vector<Shape> shapes()
{
    const Format mono16 = pcm(1, 16, 22050);
    const Bytes toneData = tone(mono16);
    const Bytes format = chunk("fmt ", formatBody(mono16));
    const Bytes data = chunk("data", toneData);
    const Bytes rebuilt = minimalFile(mono16, toneData);
    const Format other = pcm(2, 8, 11025);
    Format validBitsZero = extensible(Pcm, 2, 16, 16);
    validBitsZero.extension[0] = 0;
    const Format gsm = gsm610();
    return {
        toneShape("PCM 8-bit mono", pcm(1, 8, 22050)),
        toneShape("PCM 16-bit stereo", pcm(2, 16, 44100)),
        toneShape("PCM 24-bit stereo", pcm(2, 24, 48000)),
        toneShape("PCM 32-bit mono", pcm(1, 32, 44100)),
        toneShape("float 32-bit stereo", ieeeFloat(32, 2, 44100)),
        toneShape("float 64-bit mono", ieeeFloat(64, 1, 22050)),
        toneShape("A-law", companded(ALaw)),
        toneShape("u-law", companded(MuLaw)),
        toneShape("extensible PCM 16-bit, 6 channels", extensible(Pcm, 6, 16, 16)),
        toneShape("extensible float 32-bit stereo", extensible(Float, 2, 32, 32)),
        toneShape("extensible 24 bits in 32, 8 channels", extensible(Pcm, 8, 32, 24, 96000)),
        {"data chunk before the format chunk", riff({data, format}), rebuilt},
        {"two format chunks, the first counts", riff({format, chunk("fmt ", formatBody(other)), data}), rebuilt},
        {"10000 small chunks before the format chunk", riff({smallChunks(10000, 2), format, data}), rebuilt},
        {"odd chunk and wrong RIFF size",
         [&] {
             Bytes file = riff({chunk("LIST", {'I', 'N', 'F', 'O', 'x'}), format, data});
             file[4] = 0x10;
             return file;
         }(),
         rebuilt},
        refusedShape("extensible A-law", minimalFile(extensible(ALaw, 1, 8, 8, 8000), tone(companded(ALaw)))),
        refusedShape("extensible u-law", minimalFile(extensible(MuLaw, 1, 8, 8, 8000), tone(companded(MuLaw)))),
        refusedShape("PCM 16-bit, 9 channels", minimalFile(pcm(9, 16), tone(pcm(9, 16)))),
        refusedShape("extensible PCM 16-bit, 32 channels",
                     minimalFile(extensible(Pcm, 32, 16, 16, 8000), tone(extensible(Pcm, 32, 16, 16, 8000)))),
        refusedShape("GSM 6.10", minimalFile(gsm, samples(gsm, 25))),
        refusedShape("extensible, valid bits 0", minimalFile(validBitsZero, tone(validBitsZero))),
    };
}

// ---- Damaged files --------------------------------------------------------------------------------------

struct Damaged {
    const char *name;
    Bytes file;
};

inline Format with(Format format, const std::function<void(Format &)> &change)
{
    change(format);
    return format;
}

// Where `change` makes an otherwise good file of `format` damaged.
inline Bytes damaged(const Format &format, const std::function<void(Format &)> &change)
{
    return minimalFile(with(format, change), samples(format, 4));
}

inline Bytes setExtension16(Bytes extension, std::size_t at, std::uint16_t value)
{
    extension[at] = std::uint8_t(value);
    extension[at + 1] = std::uint8_t(value >> 8);
    return extension;
}

inline std::vector<Damaged> damagedFiles()
{
    const Format stereo16 = pcm(2, 16);
    const Bytes data = samples(stereo16, 4);
    const Bytes format = formatBody(stereo16);
    Bytes badPredictor = samples(msAdpcm(1), 4);
    badPredictor[2 * msAdpcm(1).blockSize] = 7;
    Bytes cutFormat = riff({chunk("fmt ", format, 0xFFFFFFF0)});
    append(cutFormat, data);
    return {
        {"empty", {}},
        {"three bytes", {'R', 'I', 'F'}},
        {"no RIFF",
         [&] {
             Bytes file = wavFile(stereo16);
             file[3] = 'X';
             return file;
         }()},
        {"no WAVE", riff({chunk("fmt ", format), chunk("data", data)}, "AVI ")},
        {"no format chunk", riff({chunk("data", data)})},
        {"no data chunk", riff({chunk("fmt ", format)})},
        {"format chunk of 14 bytes",
         riff({chunk("fmt ", Bytes(format.begin(), format.begin() + 14)), chunk("data", data)})},
        {"format chunk claiming 0xFFFFFFF0 bytes", cutFormat},
        {"extension beyond its chunk", riff({chunk("fmt ", setExtension16(formatBody(imaAdpcm(1)), 16, 60)),
                                             chunk("data", samples(imaAdpcm(1), 2))})},
        {"unknown format", damaged(stereo16, [](Format &f) { f.tag = 0x1234; })},
        {"PCM block size 0", damaged(stereo16, [](Format &f) { f.blockSize = 0; })},
        {"PCM block size off", damaged(stereo16, [](Format &f) { f.blockSize = 6; })},
        {"PCM byte rate 0", damaged(stereo16, [](Format &f) { f.byteRate = 0; })},
        {"PCM 12 bits", damaged(stereo16, [](Format &f) { f.bits = 12; })},
        {"channels 0", damaged(stereo16, [](Format &f) { f.channels = 0; })},
        {"9 channels", minimalFile(pcm(9, 16), samples(pcm(9, 16), 2))},
        {"sample rate 0", damaged(stereo16, [](Format &f) { f.rate = 0, f.byteRate = 0; })},
        {"sample rate 0xFFFFFFFF", damaged(stereo16, [](Format &f) { f.rate = 0xFFFFFFFF; })},
        {"sample rate 200 kHz", minimalFile(pcm(1, 16, 200000), samples(pcm(1, 16, 200000), 2))},
        {"data shorter than a block", riff({chunk("fmt ", format), chunk("data", {1, 2, 3})})},
        {"extensible, unknown sub-format", damaged(extensible(Pcm), [](Format &f) { f.extension[6] = 0x55; })},
        {"extensible, 33 valid bits", damaged(extensible(Pcm), [](Format &f) { f.extension[0] = 33; })},
        {"IMA ADPCM block size 0", damaged(imaAdpcm(1), [](Format &f) { f.blockSize = 0; })},
        {"IMA ADPCM samples per block off",
         damaged(imaAdpcm(2), [](Format &f) { f.extension = setExtension16(f.extension, 0, 600); })},
        {"IMA ADPCM 3 channels", damaged(imaAdpcm(2), [](Format &f) { f.channels = 3; })},
        {"MS ADPCM samples per block 0",
         damaged(msAdpcm(1), [](Format &f) { f.extension = setExtension16(f.extension, 0, 0); })},
        {"MS ADPCM 6 coefficients",
         damaged(msAdpcm(1), [](Format &f) { f.extension = setExtension16(f.extension, 2, 6); })},
        {"MS ADPCM byte rate 0", damaged(msAdpcm(2), [](Format &f) { f.byteRate = 0; })},
        {"MS ADPCM predictor 7", minimalFile(msAdpcm(1), badPredictor)},
        {"MP3 block size 0", damaged(mpeg3(), [](Format &f) { f.blockSize = 0; })},
        {"MP3 byte rate 0", damaged(mpeg3(), [](Format &f) { f.byteRate = 0; })},
        {"MP3 frame size 0", damaged(mpeg3(), [](Format &f) { f.extension = setExtension16(f.extension, 6, 0); })},
        {"MP3 at 7 kHz", damaged(mpeg3(), [](Format &f) { f.rate = 7000; })},
    };
}

} // namespace wavfiles
