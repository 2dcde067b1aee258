#include "rules/WavCheck.h"

#include "rules/tests/Doctest.h"
#include "rules/tests/WavFiles.h"

#include <bit>
#include <limits>

using namespace wavfiles;

namespace {
std::optional<Bytes> rebuilt(const Bytes &file) { return wav::playableCopy(file); }

// One sample of `bytes` bytes, little-endian.
Bytes sampleBytes(std::uint64_t value, unsigned bytes)
{
    Bytes out;
    for (unsigned byte = 0; byte < bytes; ++byte)
        out.push_back(std::uint8_t(value >> (8 * byte)));
    return out;
}
Bytes floatBytes(float value) { return sampleBytes(std::bit_cast<std::uint32_t>(value), 4); }
Bytes doubleBytes(double value) { return sampleBytes(std::bit_cast<std::uint64_t>(value), 8); }
} // namespace

// The table both programs are held to: each shape plays as the rebuilt file (the tone in a format every
// Windows plays) or is refused, whatever a decoder on its own would make of it.
TEST_CASE("eachShapeGetsItsVerdict")
{
    std::vector<std::string> wrong;
    for (const Shape &shape : shapes())
        if (rebuilt(shape.file) != shape.rebuilt)
            wrong.push_back(shape.name);
    CHECK_EQ(wrong, std::vector<std::string>{});
}

// A good file of each format that a player takes as it is comes back as its format and its whole blocks
// only: a chunk before the format, a wrong RIFF size, extra format bytes and a cut-off last block stay
// behind.
TEST_CASE("aGoodFileOfEachFormatComesBackMinimal")
{
    const std::vector<std::pair<const char *, Format>> formats = {
        {"PCM 8 bits mono", pcm(1, 8)},
        {"PCM 16 bits stereo", pcm(2, 16)},
        {"PCM 16 bits, 8 channels", pcm(8, 16)},
        {"PCM 16 bits at 1 kHz", pcm(1, 16, 1000)},
        {"PCM 16 bits at 192 kHz", pcm(2, 16, 192000)},
        {"A-law", companded(ALaw)},
        {"u-law", companded(MuLaw)},
        {"extensible PCM, 12 bits in 16", extensible(Pcm, 2, 16, 12)},
        {"IMA ADPCM mono", imaAdpcm(1)},
        {"IMA ADPCM stereo", imaAdpcm(2)},
        {"MS ADPCM mono", msAdpcm(1)},
        {"MS ADPCM stereo", msAdpcm(2)},
        {"MPEG layer 3", mpeg3()},
    };
    std::vector<std::string> wrong;
    for (const auto &[name, format] : formats) {
        const Bytes data = samples(format, 3);
        Bytes body = formatBody(format);
        body.insert(body.end(), {0xEE, 0xEE, 0xEE}); // bytes past the extension
        Bytes cutData = data;
        cutData.insert(cutData.end(), data.begin(), data.begin() + format.blockSize - 1);
        Bytes file = riff({chunk("LIST", {'I', 'N', 'F', 'O', 'x'}), chunk("fmt ", body), chunk("data", cutData)});
        file[4] = 0x10; // a RIFF size that is wrong
        if (rebuilt(file) != minimalFile(format, data))
            wrong.push_back(name);
    }
    CHECK_EQ(wrong, std::vector<std::string>{});
}

// Integer samples wider than 16 bits by their top 16 bits, rounded to the nearest (halves up) and clipped;
// float samples from full scale ±1 the same way, clipped beyond it, silent where they are no number.
TEST_CASE("wideSamplesBecomeTheNearest16BitValueClipped")
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double step = 1.0 / 32768;
    struct Case {
        const char *name;
        Format format;
        Bytes sample;
        std::int16_t expected;
    };
    const Format int24 = pcm(1, 24), int32 = pcm(1, 32), float32 = ieeeFloat(32), float64 = ieeeFloat(64);
    const std::vector<Case> cases = {
        {"24 bits, largest", int24, sampleBytes(0x7FFFFF, 3), 32767},
        {"24 bits, smallest", int24, sampleBytes(0x800000, 3), -32768},
        {"24 bits, half a step", int24, sampleBytes(0x000080, 3), 1},
        {"24 bits, under half a step", int24, sampleBytes(0x00007F, 3), 0},
        {"24 bits, minus half a step", int24, sampleBytes(0xFFFF80, 3), 0},
        {"24 bits, beyond minus half a step", int24, sampleBytes(0xFFFF7F, 3), -1},
        {"24 bits, down", int24, sampleBytes(0x12347F, 3), 0x1234},
        {"24 bits, up", int24, sampleBytes(0x1234C0, 3), 0x1235},
        {"32 bits, largest", int32, sampleBytes(0x7FFFFFFF, 4), 32767},
        {"32 bits, smallest", int32, sampleBytes(0x80000000, 4), -32768},
        {"32 bits, half a step", int32, sampleBytes(0x00008000, 4), 1},
        {"32 bits, under half a step", int32, sampleBytes(0x00007FFF, 4), 0},
        {"32 bits, beyond minus half a step", int32, sampleBytes(0xFFFF7FFF, 4), -1},
        {"float 32, half scale", float32, floatBytes(0.5f), 16384},
        {"float 32, full scale", float32, floatBytes(1.0f), 32767},
        {"float 32, minus full scale", float32, floatBytes(-1.0f), -32768},
        {"float 32, beyond full scale", float32, floatBytes(2.0f), 32767},
        {"float 32, a step and a half", float32, floatBytes(float(1.5 * step)), 2},
        {"float 32, minus a step and a half", float32, floatBytes(float(-1.5 * step)), -1},
        {"float 32, a little under a step", float32, floatBytes(float(0.9 * step)), 1},
        {"float 32, infinite", float32, floatBytes(float(infinity)), 32767},
        {"float 32, minus infinite", float32, floatBytes(float(-infinity)), -32768},
        {"float 32, no number", float32, floatBytes(std::numeric_limits<float>::quiet_NaN()), 0},
        {"float 64, a quarter", float64, doubleBytes(-0.25), -8192},
        {"float 64, far beyond", float64, doubleBytes(1e300), 32767},
        {"float 64, far below", float64, doubleBytes(-1e300), -32768},
        {"float 64, tiny", float64, doubleBytes(1e-300), 0},
        {"float 64, no number", float64, doubleBytes(std::numeric_limits<double>::quiet_NaN()), 0},
    };
    for (const Case &test : cases) {
        CAPTURE(test.name);
        Bytes expected;
        add16(expected, std::uint16_t(test.expected));
        CHECK_EQ(rebuilt(minimalFile(test.format, test.sample)), minimalFile(pcm(1, 16, test.format.rate), expected));
    }
}

TEST_CASE("damagedFilesAreRefused")
{
    std::vector<std::string> wrong;
    for (const Damaged &file : damagedFiles())
        if (rebuilt(file.file))
            wrong.push_back(file.name);
    CHECK_EQ(wrong, std::vector<std::string>{});
}

// A data chunk that claims more than the file holds plays what there is.
TEST_CASE("aDataChunkCutShortPlaysAsFarAsItGoes")
{
    const Format format = pcm(2, 16);
    const Bytes data = samples(format, 5);
    CHECK_EQ(rebuilt(riff({chunk("fmt ", formatBody(format)), chunk("data", data, 0xFFFFFFFF)})),
             minimalFile(format, data));
}

// Only the file's first MaxFileBytes count: a longer one plays its beginning.
TEST_CASE("aLongFilePlaysItsBeginning")
{
    const Format format = pcm(2, 16);
    const Bytes data = samples(format, int(wav::MaxFileBytes / format.blockSize));
    const Bytes file = riff({chunk("fmt ", formatBody(format)), chunk("data", data)});
    const std::size_t header = file.size() - data.size();
    const std::size_t kept = (wav::MaxFileBytes - header) / format.blockSize * format.blockSize;
    CHECK_EQ(rebuilt(file), minimalFile(format, Bytes(data.begin(), data.begin() + std::ptrdiff_t(kept))));
}
