#include "rules/BmpPicture.h"

#include <algorithm>
#include <bit>
#include <cstring>

bool MemorySource::read(uint64_t offset, unsigned char *buffer, size_t length) const
{
    if (offset > bytes.size() || length > bytes.size() - offset)
        return false;
    if (length > 0)
        std::memcpy(buffer, bytes.data() + offset, length);
    return true;
}

namespace {
constexpr int Side = BmpPicture::Side;
constexpr uint64_t FileHeaderSize = 14;
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
// Header sizes that carry the colour masks, and the alpha mask too, inside the header.
constexpr uint32_t MasksInsideSize = 52;
constexpr uint32_t AlphaInsideSize = 56;
constexpr uint32_t KnownInfoSizes[] = {InfoHeaderSize, MasksInsideSize, AlphaInsideSize, 64, 108, 124};
constexpr size_t MaskBytes = 3 * 4;
constexpr uint32_t Opaque = 0xFF000000;
// Run-length data is decoded from the bottom row up, so the rows the box shows come last and the whole of it
// is read before them: its length, not the size the header claims, is what loading waits for. An encoder
// writes at most about two bytes a pixel (a run of one for each), so 16 MiB hold any picture of 8 million
// pixels, thousands of times what the 32 x 32 box shows, and take a few tens of milliseconds to read; no
// picture made for this box comes near it. Longer data is refused unread, also when it only repeats an
// empty row (two bytes a row), which would hold the start for seconds.
constexpr uint64_t MaxRunLengthBytes = uint64_t(16) << 20;

enum Compression : uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

uint16_t u16(const unsigned char *bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

uint32_t u32(const unsigned char *bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// One channel of a bit-field pixel brought to 8 bits, as the system's drawing does: a narrower channel
// repeats its top bits once below itself (5 bits 11111 give 255), a wider one keeps its top 8 bits.
class Channel {
public:
    Channel() = default;
    explicit Channel(uint32_t mask) : mask(mask), shift(mask ? std::countr_zero(mask) : 0)
    {
        bits = std::bit_width(mask >> shift);
    }

    bool present() const { return mask != 0; }

    uint32_t of(uint32_t pixel) const
    {
        const uint32_t value = (pixel & mask) >> shift;
        if (bits >= 8)
            return (value >> (bits - 8)) & 0xFF;
        const uint32_t top = value << (8 - bits);
        return (top | top >> bits) & 0xFF;
    }

private:
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
};

// What the headers say, checked against each other and against the file's length.
struct Layout {
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    bool core = false;
    int bitCount = 0;
    uint32_t compression = Rgb;
    uint32_t headerSize = 0;
    uint32_t colorsUsed = 0;
    uint64_t pixelOffset = 0;
    Channel red, green, blue, alpha;
    std::array<uint32_t, 256> palette{};
    uint32_t paletteSize = 0;
};

// Reads the run-length data from its start to the file's end, a piece at a time.
class SequentialReader {
public:
    SequentialReader(const ByteSource &file, uint64_t start) : file(file), next(start) {}

    std::optional<uint8_t> byte()
    {
        if (used == filled && !refill())
            return std::nullopt;
        return buffer[used++];
    }

private:
    bool refill()
    {
        const uint64_t left = file.size() > next ? file.size() - next : 0;
        filled = size_t(std::min<uint64_t>(left, buffer.size()));
        used = 0;
        if (filled == 0 || !file.read(next, buffer.data(), filled))
            return false;
        next += filled;
        return true;
    }

    const ByteSource &file;
    uint64_t next;
    std::array<unsigned char, 4096> buffer{};
    size_t filled = 0;
    size_t used = 0;
};

class BmpReader {
public:
    explicit BmpReader(const ByteSource &file) : file(file) {}

    std::optional<BmpPicture> read()
    {
        if (!readHeaders() || !readMasks() || !readPalette() || !placePixels())
            return std::nullopt;
        picture.width = int(std::min<int64_t>(layout.width, Side));
        picture.height = int(std::min<int64_t>(layout.height, Side));
        picture.hasAlpha = layout.compression == BitFields && layout.alpha.present();
        const bool decoded = runLength() ? decodeRuns() : decodeRows();
        if (!decoded)
            return std::nullopt;
        return picture;
    }

private:
    bool runLength() const { return layout.compression == Rle8 || layout.compression == Rle4; }

    bool readHeaders()
    {
        std::array<unsigned char, FileHeaderSize + InfoHeaderSize> bytes{};
        if (!file.read(0, bytes.data(), FileHeaderSize + 4) || bytes[0] != 'B' || bytes[1] != 'M')
            return false;
        layout.pixelOffset = u32(&bytes[10]);
        layout.headerSize = u32(&bytes[14]);
        const unsigned char *info = &bytes[FileHeaderSize];
        if (layout.headerSize == CoreHeaderSize) {
            if (!file.read(0, bytes.data(), FileHeaderSize + CoreHeaderSize))
                return false;
            layout.core = true;
            layout.width = u16(info + 4);
            layout.height = u16(info + 6);
            return acceptedFormat(u16(info + 8), u16(info + 10), Rgb);
        }
        if (std::ranges::find(KnownInfoSizes, layout.headerSize) == std::end(KnownInfoSizes) ||
            !file.read(0, bytes.data(), bytes.size()) || FileHeaderSize + layout.headerSize > file.size())
            return false;
        layout.width = int32_t(u32(info + 4));
        const int64_t height = int32_t(u32(info + 8));
        layout.topDown = height < 0;
        layout.height = height < 0 ? -height : height;
        layout.colorsUsed = u32(info + 32);
        return acceptedFormat(u16(info + 12), u16(info + 14), u32(info + 16));
    }

    bool acceptedFormat(int planes, int bitCount, uint32_t compression)
    {
        layout.bitCount = bitCount;
        layout.compression = compression;
        if (planes != 1 || layout.width <= 0 || layout.height <= 0)
            return false;
        switch (compression) {
        case Rgb:
            return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
                   bitCount == 32;
        case Rle8:
            return bitCount == 8 && !layout.topDown;
        case Rle4:
            return bitCount == 4 && !layout.topDown;
        case BitFields:
            return bitCount == 16 || bitCount == 32;
        default:
            return false;
        }
    }

    // Where the palette or the masks that follow a plain info header start.
    uint64_t afterHeader() const { return FileHeaderSize + layout.headerSize; }

    bool readMasks()
    {
        if (layout.compression != BitFields) {
            // Without bit fields the masks are fixed, whatever a larger header holds.
            if (layout.bitCount == 16)
                setMasks(0x7C00, 0x03E0, 0x001F, 0);
            else
                setMasks(0xFF0000, 0x00FF00, 0x0000FF, 0);
            return true;
        }
        std::array<unsigned char, 4 * 4> masks{};
        const bool inside = layout.headerSize >= MasksInsideSize;
        const uint64_t at = inside ? FileHeaderSize + InfoHeaderSize : afterHeader();
        if (!file.read(at, masks.data(), MaskBytes))
            return false;
        if (layout.headerSize >= AlphaInsideSize && !file.read(at + MaskBytes, &masks[MaskBytes], 4))
            return false;
        setMasks(u32(&masks[0]), u32(&masks[4]), u32(&masks[8]), u32(&masks[12]));
        return layout.red.present() && layout.green.present() && layout.blue.present();
    }

    void setMasks(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
    {
        layout.red = Channel(red);
        layout.green = Channel(green);
        layout.blue = Channel(blue);
        layout.alpha = Channel(alpha);
    }

    uint64_t paletteStart() const
    {
        const bool masksAfter = layout.compression == BitFields && layout.headerSize < MasksInsideSize;
        return afterHeader() + (masksAfter ? MaskBytes : 0);
    }

    int entryBytes() const { return layout.core ? 3 : 4; }

    bool readPalette()
    {
        if (layout.bitCount > 8)
            return true;
        const uint32_t largest = 1u << layout.bitCount;
        layout.paletteSize = layout.colorsUsed == 0 ? largest : std::min(layout.colorsUsed, largest);
        std::array<unsigned char, 256 * 4> entries{};
        if (!file.read(paletteStart(), entries.data(), layout.paletteSize * entryBytes()))
            return false;
        for (uint32_t i = 0; i < layout.paletteSize; ++i) {
            const unsigned char *entry = &entries[i * entryBytes()];
            layout.palette[i] = Opaque | uint32_t(entry[2]) << 16 | uint32_t(entry[1]) << 8 | entry[0];
        }
        // Indices past the palette show black.
        std::fill(layout.palette.begin() + layout.paletteSize, layout.palette.end(), Opaque);
        return true;
    }

    // The pixels start where the file header says, or right after the palette when it says 0; never inside
    // the headers and palette, never at or past the file's end.
    bool placePixels()
    {
        const uint64_t paletteEnd = paletteStart() + uint64_t(layout.paletteSize) * entryBytes();
        if (layout.pixelOffset == 0)
            layout.pixelOffset = paletteEnd;
        if (layout.pixelOffset < paletteEnd || layout.pixelOffset >= file.size())
            return false;
        if (runLength())
            return file.size() - layout.pixelOffset <= MaxRunLengthBytes;
        // Every row of an uncompressed picture must be in the file, four-byte aligned.
        const uint64_t stride = (uint64_t(layout.width) * layout.bitCount + 31) / 32 * 4;
        return uint64_t(layout.height) <= (file.size() - layout.pixelOffset) / stride;
    }

    uint32_t colourOf(const unsigned char *row, int x) const
    {
        const int bits = layout.bitCount;
        switch (bits) {
        case 1:
        case 4:
        case 8: {
            const int bit = x * bits;
            const int index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
            return layout.palette[size_t(index)];
        }
        case 24:
            return Opaque | uint32_t(row[x * 3 + 2]) << 16 | uint32_t(row[x * 3 + 1]) << 8 | row[x * 3];
        default:
            return bitFieldColour(bits == 16 ? u16(row + x * 2) : u32(row + x * 4));
        }
    }

    uint32_t bitFieldColour(uint32_t value) const
    {
        const uint32_t alpha = layout.alpha.present() ? layout.alpha.of(value) << 24 : Opaque;
        return alpha | layout.red.of(value) << 16 | layout.green.of(value) << 8 | layout.blue.of(value);
    }

    bool decodeRows()
    {
        const uint64_t stride = (uint64_t(layout.width) * layout.bitCount + 31) / 32 * 4;
        const size_t shownBytes = (size_t(picture.width) * layout.bitCount + 7) / 8;
        std::array<unsigned char, Side * 4> row{};
        for (int y = 0; y < picture.height; ++y) {
            const uint64_t fileRow = layout.topDown ? uint64_t(y) : uint64_t(layout.height - 1 - y);
            if (!file.read(layout.pixelOffset + fileRow * stride, row.data(), shownBytes))
                return false;
            for (int x = 0; x < picture.width; ++x)
                picture.pixels[size_t(y) * Side + size_t(x)] = colourOf(row.data(), x);
        }
        return true;
    }

    // Run-length data, rows from the bottom: a count and a value make a run, a zero count an escape (end of
    // row, end of picture, a jump, or a literal stretch padded to two bytes). Pixels the data skips keep the
    // palette's first colour. A run or jump that leaves its row or the picture is damage, and so is data
    // that stops before its end-of-picture mark with rows still to come.
    bool decodeRuns()
    {
        fillShown(layout.palette[0]);
        SequentialReader in(file, layout.pixelOffset);
        for (;;) {
            const std::optional<uint8_t> count = in.byte();
            if (!count)
                return row >= layout.height;
            const std::optional<uint8_t> value = in.byte();
            if (!value)
                return false;
            if (*count > 0) {
                if (!fits(*count))
                    return false;
                for (int i = 0; i < *count; ++i)
                    put(layout.compression == Rle8 ? *value : nibble(*value, i));
                continue;
            }
            switch (*value) {
            case 0:
                if (row >= layout.height)
                    return false;
                ++row, x = 0;
                break;
            case 1:
                return true;
            case 2:
                if (!jump(in))
                    return false;
                break;
            default:
                if (!literal(in, *value))
                    return false;
            }
        }
    }

    static uint8_t nibble(uint8_t pair, int i) { return i % 2 == 0 ? pair >> 4 : pair & 0x0F; }

    bool fits(int count) const { return row < layout.height && x + count <= layout.width; }

    bool jump(SequentialReader &in)
    {
        const std::optional<uint8_t> right = in.byte(), up = in.byte();
        if (!right || !up)
            return false;
        x += *right, row += *up;
        return x <= layout.width && row < layout.height;
    }

    bool literal(SequentialReader &in, int count)
    {
        if (!fits(count))
            return false;
        const bool rle8 = layout.compression == Rle8;
        const int bytes = rle8 ? count : (count + 1) / 2;
        uint8_t pair = 0;
        for (int i = 0; i < count; ++i) {
            if (rle8 || i % 2 == 0) {
                const std::optional<uint8_t> next = in.byte();
                if (!next)
                    return false;
                pair = *next;
            }
            put(rle8 ? pair : nibble(pair, i));
        }
        return bytes % 2 == 0 || in.byte();
    }

    // Sets the pixel at the run's place, if the box shows it, and moves on.
    void put(uint8_t index)
    {
        const int64_t y = layout.height - 1 - row;
        if (y < picture.height && x < picture.width)
            picture.pixels[size_t(y) * Side + size_t(x)] = layout.palette[index];
        ++x;
    }

    void fillShown(uint32_t colour)
    {
        for (int y = 0; y < picture.height; ++y)
            std::fill_n(picture.pixels.begin() + y * Side, picture.width, colour);
    }

    const ByteSource &file;
    Layout layout;
    BmpPicture picture;
    // The run-length decoder's place: the row counted from the bottom, the column from the left.
    int64_t row = 0;
    int64_t x = 0;
};
} // namespace

std::optional<BmpPicture> readBmpPicture(const ByteSource &file) { return BmpReader(file).read(); }
