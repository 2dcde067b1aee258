#include "BmpFiles.h"
#include "rules/BmpPicture.h"

#include "rules/tests/Doctest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace bmpfiles;

namespace {
constexpr uint32_t Opaque = 0xFF000000;

std::optional<BmpPicture> read(const Bytes &file) { return readBmpPicture(MemorySource(file)); }

// A picture's pixels, rows from the top, each a letter from "0" naming a palette entry.
using Grid = std::vector<std::string>;

const std::vector<uint32_t> Palette16 = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080,
                                         0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x123456,
                                         0x654321, 0xABCDEF, 0xFEDCBA, 0x0F0F0F};

// Whether the decoded picture is exactly `grid` in the colours of `palette`.
bool showsGrid(const std::optional<BmpPicture> &picture, const Grid &grid, const std::vector<uint32_t> &palette)
{
    if (!picture || picture->height != int(grid.size()) || picture->width != int(grid[0].size()))
        return false;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            if (picture->pixel(x, y) != (Opaque | palette[size_t(grid[size_t(y)][size_t(x)] - '0')]))
                return false;
    return true;
}

// A file that exists only as its header and a rule for every later byte, however large it claims to be;
// it counts what is read from it.
class SyntheticSource : public ByteSource {
public:
    using Rule = uint8_t (*)(uint64_t offset);
    SyntheticSource(Bytes header, uint64_t length, Rule later = byteAt)
        : header(std::move(header)), length(length), later(later)
    {
    }
    static uint8_t byteAt(uint64_t offset) { return uint8_t(offset * 7 + offset / 4093); }
    // What a sparse file holds where nothing was written.
    static uint8_t zero(uint64_t) { return 0; }

    uint64_t size() const override { return length; }
    bool read(uint64_t offset, unsigned char *buffer, size_t count) const override
    {
        if (offset > length || count > length - offset)
            return false;
        for (size_t i = 0; i < count; ++i)
            buffer[i] = offset + i < header.size() ? header[offset + i] : later(offset + i);
        bytesRead += count;
        return true;
    }

    mutable uint64_t bytesRead = 0;

private:
    Bytes header;
    uint64_t length;
    Rule later;
};

struct Damaged {
    const char *why;
    Bytes file;
};

Bytes withByte(Bytes file, size_t at, uint8_t value)
{
    file[at] = value;
    return file;
}

Bytes with32(Bytes file, size_t at, uint32_t value)
{
    set32(file, at, value);
    return file;
}

Bytes cut(Bytes file, size_t length)
{
    file.resize(std::min(length, file.size()));
    return file;
}

const Format Rle8Format = {Header::Info, 4, 2, 8, Rle8, Palette16};
const Format Rle4Format = {Header::Info, 4, 2, 4, Rle4, Palette16};
size_t u32At(const Bytes &file, size_t at)
{
    return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | size_t(file[at + 3]) << 24;
}

std::string hex(uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}
} // namespace

// Every palette depth, in every header, bottom-up and top-down: each pixel in its place and colour.
TEST_CASE("palettePictures")
{
    const Grid grid = {"0123456789", "9876543210", "5555500000", "1212121212", "0000000009"};
    for (const Header header : {Header::Core, Header::Info, Header::V4, Header::V5})
        for (const uint16_t bits : {1, 4, 8})
            for (const bool topDown : {false, true}) {
                if (topDown && header == Header::Core)
                    continue;
                const int height = int(grid.size());
                Format format{header, 10, topDown ? -height : height, bits};
                // A full palette, as a core header needs; an info header could say fewer.
                for (int i = 0; i < 1 << bits; ++i)
                    format.palette.push_back(Palette16[size_t(i) % Palette16.size()]);
                Grid expected = grid;
                for (std::string &row : expected)
                    for (char &c : row)
                        c = bits == 1 ? char('0' + (c - '0') % 2) : c;
                const Bytes file = picture(format, [&](int x, int y) { return uint32_t(expected[y][x] - '0'); });
                REQUIRE_MESSAGE(showsGrid(read(file), expected, Palette16),
                                ("header " + std::to_string(int(header)) + ", " + std::to_string(bits) +
                                 " bits, top-down " + std::to_string(topDown)));
            }
}

// Direct colours: 16 bits as 5-5-5 or by masks, 24 bits, 32 bits with the top byte unused or as alpha.
TEST_CASE("directColourPictures")
{
    struct Case {
        const char *why;
        Format format;
        std::vector<uint32_t> stored;
        std::vector<uint32_t> shown;
        bool hasAlpha;
    };
    const Case cases[] = {
        {"16 bits, 5-5-5",
         {Header::Info, 6, 1, 16, Rgb},
         {0x7FFF, 0x0000, 0x7C00, 0x03E0, 0x001F, 0x4210},
         {0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF848484},
         false},
        {"16 bits, 5-6-5 masks after the header",
         {Header::Info, 5, 1, 16, BitFields, {}, {0xF800, 0x07E0, 0x001F, 0}},
         {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410},
         {0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF848284},
         false},
        {"16 bits, 4-4-4-4 masks in a V4 header",
         {Header::V4, 2, 1, 16, BitFields, {}, {0x0F00, 0x00F0, 0x000F, 0xF000}},
         {0x8F00, 0xF123},
         {0x88FF0000, 0xFF112233},
         true},
        {"24 bits",
         {Header::Core, 3, 1, 24, Rgb},
         {0x123456, 0xFFFFFF, 0x000001},
         {0xFF123456, 0xFFFFFFFF, 0xFF000001},
         false},
        {"32 bits, top byte unused",
         {Header::V5, 2, 1, 32, Rgb, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
         {0x12345678, 0x00ABCDEF},
         {0xFF345678, 0xFFABCDEF},
         false},
        {"32 bits with alpha, V5",
         {Header::V5, 2, 1, 32, BitFields, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
         {0x80FF0000, 0x00123456},
         {0x80FF0000, 0x00123456},
         true},
        {"32 bits, 10-bit masks keep their top 8 bits",
         {Header::Info, 1, 1, 32, BitFields, {}, {0x3FF00000, 0x000FFC00, 0x000003FF, 0}},
         {(0x3FFu << 20) | (0x200u << 10) | 0x003u},
         {0xFFFF8000},
         false},
    };
    for (const Case &test : cases) {
        const Bytes file = picture(test.format, [&](int x, int) { return test.stored[size_t(x)]; });
        const std::optional<BmpPicture> decoded = read(file);
        REQUIRE_MESSAGE((decoded && decoded->hasAlpha == test.hasAlpha), test.why);
        for (size_t x = 0; x < test.shown.size(); ++x)
            REQUIRE_MESSAGE(
                decoded->pixel(int(x), 0) == test.shown[x],
                (std::string(test.why) + ": pixel " + std::to_string(x) + " is " + hex(decoded->pixel(int(x), 0))));
    }
}

// Runs, literal stretches (odd ones padded), jumps, ends of rows and of the picture; what the data skips
// keeps the palette's first colour.
TEST_CASE("runLengthPictures")
{
    struct Case {
        const char *why;
        Bytes file;
        Grid shown;
    };
    const Case cases[] = {
        {"RLE8 runs and ends of rows", runLength(Rle8Format, {4, 3, 0, 0, 2, 1, 2, 2, 0, 1}), {"1122", "3333"}},
        {"RLE8 literal, odd and padded", runLength(Rle8Format, {0, 3, 5, 6, 7, 0, 1, 9, 0, 1}), {"0000", "5679"}},
        {"RLE8 jump", runLength(Rle8Format, {1, 4, 0, 2, 1, 1, 1, 8, 0, 1}), {"0080", "4000"}},
        {"RLE8 stops early", runLength(Rle8Format, {2, 7, 0, 1}), {"0000", "7700"}},
        {"RLE4 runs alternate their two colours",
         runLength(Rle4Format, {3, 0x12, 0, 0, 4, 0xAB, 0, 1}),
         {":;:;", "1210"}},
        {"RLE4 literal of three, padded",
         runLength(Rle4Format, {0, 3, 0x45, 0x60, 1, 0x90, 0, 0, 0, 1}),
         {"0000", "4569"}},
        {"RLE4 ends without its mark after the last row",
         runLength(Rle4Format, {4, 0x11, 0, 0, 4, 0x22, 0, 0}),
         {"2222", "1111"}},
    };
    for (const Case &test : cases)
        REQUIRE_MESSAGE(showsGrid(readBmpPicture(MemorySource(test.file)), test.shown, Palette16), test.why);
}

// The box shows the top-left corner: a larger picture is cut to 32 x 32, a smaller one keeps its size.
TEST_CASE("onlyTheTopLeftCornerIsKept")
{
    for (const int32_t height : {48, -48}) {
        const Bytes file = picture({Header::Info, 40, height, 24}, [](int x, int y) { return uint32_t(y << 8 | x); });
        const std::optional<BmpPicture> decoded = read(file);
        REQUIRE(decoded);
        REQUIRE_EQ(decoded->width, 32);
        REQUIRE_EQ(decoded->height, 32);
        REQUIRE_EQ(decoded->pixel(0, 0), Opaque);
        REQUIRE_EQ(decoded->pixel(31, 31), Opaque | 31 << 8 | 31);
    }
    const std::optional<BmpPicture> small = read(picture({Header::Info, 16, 7, 24}, [](int, int) { return 1u; }));
    REQUIRE(small);
    REQUIRE_EQ(small->width, 16);
    REQUIRE_EQ(small->height, 7);
}

// A valid picture of 5800 x 5800 (96 MB of pixels) is read from the box's rows alone, bottom-up and
// top-down; so is one of the largest width and height a header can give.
TEST_CASE("largePicturesReadOnlyTheBoxRows")
{
    struct Case {
        int32_t width;
        int32_t height;
        uint16_t bits;
    };
    for (const Case test : {Case{5800, 5800, 24}, Case{5800, -5800, 24}, Case{0x7FFFFFFF, 0x7FFFFFFF, 1}}) {
        const Bytes header = headers({Header::Info, test.width, test.height, test.bits, Rgb,
                                      test.bits == 1 ? std::vector<uint32_t>{0, 0xFFFFFF} : std::vector<uint32_t>{}});
        const uint64_t stride = (uint64_t(test.width) * test.bits + 31) / 32 * 4;
        const uint64_t rows = uint64_t(test.height < 0 ? -int64_t(test.height) : test.height);
        const SyntheticSource file(header, header.size() + stride * rows);
        const std::optional<BmpPicture> decoded = readBmpPicture(file);
        REQUIRE(decoded);
        REQUIRE_EQ(decoded->width, 32);
        REQUIRE_EQ(decoded->height, 32);
        REQUIRE(file.bytesRead < 8 * 1024);
        if (test.bits == 24) {
            // The top row is the file's first (top-down) or last (bottom-up).
            const uint64_t top = header.size() + (test.height < 0 ? 0 : stride * (rows - 1));
            const uint32_t expected = Opaque | uint32_t(SyntheticSource::byteAt(top + 5)) << 16 |
                                      uint32_t(SyntheticSource::byteAt(top + 4)) << 8 |
                                      SyntheticSource::byteAt(top + 3);
            REQUIRE_EQ(decoded->pixel(1, 0), expected);
        }
    }
}

// A few bytes of run-length data claiming 4096 x 4096 are a valid, empty picture; nothing of its size is
// ever held.
TEST_CASE("tinyRunLengthClaimingAHugeSize")
{
    Format format = Rle8Format;
    format.width = format.height = 4096;
    const std::optional<BmpPicture> decoded = read(runLength(format, {0, 1}));
    REQUIRE(decoded);
    REQUIRE_EQ(decoded->width, 32);
    REQUIRE_EQ(decoded->height, 32);
    REQUIRE_EQ(decoded->pixel(31, 31), Opaque | Palette16[0]);
    REQUIRE(sizeof(BmpPicture) < 5 * 1024);
}

// Run-length data is read through to reach the box's rows, so at most 16 MiB of it is taken; longer data is
// refused before any of it is read, also where it would make a valid picture: an end mark and nothing after
// it, or only ends of rows (two zero bytes each, as a sparse file holds them) for every row the header claims.
TEST_CASE("runLengthDataOf16MiBAtMost")
{
    constexpr uint64_t Bound = uint64_t(16) << 20;
    const auto tall = [](Format format, int32_t rows) {
        format.width = 1;
        format.height = rows;
        return format;
    };
    struct Case {
        const char *why;
        Format format;
        Bytes start; // the data's first bytes; zeros follow
        uint64_t length;
        bool taken;
    };
    const Case cases[] = {
        {"RLE8 end mark, 16 MiB in all", Rle8Format, {0, 1}, Bound, true},
        {"RLE8 end mark, a byte more", Rle8Format, {0, 1}, Bound + 1, false},
        {"RLE4 end mark, 16 MiB in all", Rle4Format, {0, 1}, Bound, true},
        {"RLE4 end mark, a byte more", Rle4Format, {0, 1}, Bound + 1, false},
        {"RLE8 ends of 8 Mi rows, 16 MiB", tall(Rle8Format, 8 << 20), {}, Bound, true},
        {"RLE8 ends of 8 Mi rows and one more", tall(Rle8Format, (8 << 20) + 1), {}, Bound + 2, false},
        {"RLE8 ends of 2^31 - 1 rows, 4 GB", tall(Rle8Format, 0x7FFFFFFF), {}, 2 * uint64_t(0x7FFFFFFF), false},
        {"RLE4 ends of 2^31 - 1 rows, 4 GB", tall(Rle4Format, 0x7FFFFFFF), {}, 2 * uint64_t(0x7FFFFFFF), false},
    };
    for (const Case &test : cases) {
        Bytes start = headers(test.format);
        const uint64_t pixelOffset = start.size();
        start.insert(start.end(), test.start.begin(), test.start.end());
        const SyntheticSource file(start, pixelOffset + test.length, SyntheticSource::zero);
        const std::optional<BmpPicture> decoded = readBmpPicture(file);
        REQUIRE_MESSAGE(decoded.has_value() == test.taken, std::string(test.why));
        if (test.taken)
            REQUIRE_MESSAGE(decoded->pixel(0, 0) == (Opaque | Palette16[0]), std::string(test.why));
        else
            REQUIRE_MESSAGE(file.bytesRead < 8 * 1024, std::string(test.why));
    }
}

TEST_CASE("damagedFilesAreRefused")
{
    const Bytes plain = picture({Header::Info, 8, 8, 24}, [](int x, int) { return uint32_t(x); });
    const Bytes paletted =
        picture({Header::Info, 8, 8, 8, Rgb, std::vector<uint32_t>(256, 0x112233)}, [](int, int) { return 1u; });
    const Bytes bitFields =
        picture({Header::Info, 2, 2, 16, BitFields, {}, {0xF800, 0x07E0, 0x001F, 0}}, [](int, int) { return 0xFFFFu; });
    const Bytes rle = runLength(Rle8Format, {4, 1, 0, 0, 4, 2, 0, 1});
    const size_t pixels = u32At(rle, 10);
    const Damaged cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"not BM", withByte(plain, 1, 'A')},
        {"headers cut short", cut(plain, 40)},
        {"header size 0xFFFFFFF0", with32(plain, 14, 0xFFFFFFF0)},
        {"header size 41", with32(plain, 14, 41)},
        {"header size 11", with32(plain, 14, 11)},
        {"V5 header past the file's end", cut(picture({Header::V5, 1, 1, 24}, [](int, int) { return 0u; }), 100)},
        {"pixel offset past the end", with32(plain, 10, uint32_t(plain.size() + 100))},
        {"pixel offset at the end", with32(plain, 10, uint32_t(plain.size()))},
        {"pixel offset inside the headers", with32(plain, 10, 20)},
        {"RLE8, pixel offset past the end", with32(rle, 10, uint32_t(rle.size() + 4096))},
        {"pixels cut short", cut(plain, plain.size() - 1)},
        {"RLE8 without its end mark, rows to come", cut(rle, rle.size() - 4)},
        {"RLE8 cut inside a run", cut(rle, pixels + 1)},
        {"RLE8 cut inside a literal", runLength(Rle8Format, {0, 4, 1, 2})},
        {"RLE8 cut inside a jump", runLength(Rle8Format, {0, 2, 1})},
        {"RLE8 literal's padding missing", runLength(Rle8Format, {4, 1, 0, 0, 0, 3, 1, 2, 3})},
        {"RLE8 run past the row's end", runLength(Rle8Format, {5, 1, 0, 1})},
        {"RLE8 runs adding up past the row's end", runLength(Rle8Format, {3, 1, 2, 1, 0, 1})},
        {"RLE8 literal past the row's end", runLength(Rle8Format, {0, 6, 1, 2, 3, 4, 5, 6, 0, 1})},
        {"RLE4 run past the row's end", runLength(Rle4Format, {5, 0x11, 0, 1})},
        {"RLE8 jump past the right edge", runLength(Rle8Format, {0, 2, 5, 0, 0, 1})},
        {"RLE8 jump past the top", runLength(Rle8Format, {0, 2, 0, 2, 0, 1})},
        {"RLE8 run after the last row", runLength(Rle8Format, {0, 0, 0, 0, 1, 1, 0, 1})},
        {"RLE8 end of row after the last row", runLength(Rle8Format, {0, 0, 0, 0, 0, 0, 0, 1})},
        {"RLE8 top-down", with32(rle, 22, uint32_t(-2))},
        {"RLE8 with 4 bits per pixel", withByte(rle, 28, 4)},
        {"RLE4 with 8 bits per pixel", withByte(runLength(Rle4Format, {0, 1}), 28, 8)},
        {"claims 60000 x 60000", with32(with32(plain, 18, 60000), 22, 60000)},
        {"claims the largest width", with32(plain, 18, 0x7FFFFFFF)},
        {"claims the lowest height", with32(plain, 22, 0x80000000)},
        {"zero width", with32(plain, 18, 0)},
        {"negative width", with32(plain, 18, uint32_t(-8))},
        {"zero height", with32(plain, 22, 0)},
        {"zero planes", withByte(plain, 26, 0)},
        {"2 bits per pixel", withByte(plain, 28, 2)},
        {"no bits per pixel", withByte(plain, 28, 0)},
        {"JPEG inside", with32(plain, 30, 4)},
        {"bit fields with 24 bits", with32(plain, 30, BitFields)},
        {"palette past the end", cut(paletted, 14 + 40 + 100)},
        {"bit-field masks past the end", cut(bitFields, 14 + 40 + 6)},
        {"red mask zero", with32(bitFields, 54, 0)},
        {"green mask zero", with32(bitFields, 58, 0)},
        {"blue mask zero", with32(bitFields, 62, 0)},
    };
    for (const Damaged &test : cases)
        REQUIRE_MESSAGE(!read(test.file), test.why);
}

// A valid file cut anywhere is refused, never read past its end.
TEST_CASE("everyCutOfAValidFileIsRefused")
{
    const Bytes files[] = {picture({Header::V5, 5, 3, 32, BitFields, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
                                   [](int x, int) { return uint32_t(x); }),
                           runLength(Rle4Format, {0, 3, 0x45, 0x60, 1, 0x90, 0, 0, 0, 1})};
    for (const Bytes &file : files)
        for (size_t length = 0; length < file.size(); ++length)
            REQUIRE(!read(cut(file, length)));
}
