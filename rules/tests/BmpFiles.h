#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// Windows bitmap files made by the tests, byte by byte, in every layout the reader takes.
namespace bmpfiles {

using Bytes = std::vector<unsigned char>;

enum class Header { Core, Info, V4, V5 };

inline constexpr uint32_t Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3;

struct Format {
    Header header = Header::Info;
    int32_t width = 1;
    int32_t height = 1; // negative: rows from the top
    uint16_t bitCount = 24;
    uint32_t compression = Rgb;
    std::vector<uint32_t> palette = {}; // 0xRRGGBB
    uint32_t masks[4] = {};             // red, green, blue, alpha, for bit fields
};

inline uint32_t headerSize(Header header)
{
    switch (header) {
    case Header::Core:
        return 12;
    case Header::Info:
        return 40;
    case Header::V4:
        return 108;
    default:
        return 124;
    }
}

inline void put16(Bytes &bytes, uint32_t value)
{
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

inline void put32(Bytes &bytes, uint32_t value)
{
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

inline void set32(Bytes &bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// File header, info header, masks and palette; the pixels follow from the returned size on.
inline Bytes headers(const Format &format)
{
    Bytes bytes = {'B', 'M'};
    put32(bytes, 0); // file size, set by the caller's end
    put32(bytes, 0);
    put32(bytes, 0); // pixel offset, set below
    const uint32_t size = headerSize(format.header);
    put32(bytes, size);
    if (format.header == Header::Core) {
        put16(bytes, uint32_t(format.width));
        put16(bytes, uint32_t(format.height));
        put16(bytes, 1);
        put16(bytes, format.bitCount);
    } else {
        put32(bytes, uint32_t(format.width));
        put32(bytes, uint32_t(format.height));
        put16(bytes, 1);
        put16(bytes, format.bitCount);
        put32(bytes, format.compression);
        put32(bytes, 0);
        put32(bytes, 2835);
        put32(bytes, 2835);
        put32(bytes, uint32_t(format.palette.size()));
        put32(bytes, 0);
        if (format.header != Header::Info) {
            for (const uint32_t mask : format.masks)
                put32(bytes, mask);
            put32(bytes, 0x73524742); // colour space: sRGB
            bytes.resize(14 + size, 0);
        } else if (format.compression == BitFields) {
            for (int i = 0; i < 3; ++i)
                put32(bytes, format.masks[i]);
        }
    }
    for (const uint32_t colour : format.palette) {
        bytes.push_back(uint8_t(colour));
        bytes.push_back(uint8_t(colour >> 8));
        bytes.push_back(uint8_t(colour >> 16));
        if (format.header != Header::Core)
            bytes.push_back(0);
    }
    set32(bytes, 10, uint32_t(bytes.size()));
    return bytes;
}

// Sets the file's size, and the pixel data's size where an info header has room for it (run-length data
// needs it for the system's loader).
inline void finish(Bytes &bytes)
{
    set32(bytes, 2, uint32_t(bytes.size()));
    const uint32_t pixels = uint32_t(bytes.size()) - (bytes[10] | bytes[11] << 8 | bytes[12] << 16 | bytes[13] << 24);
    if (bytes[14] != 12)
        set32(bytes, 34, pixels);
}

// An uncompressed or bit-field picture; `value(x, y)`, y from the top, gives a palette index, a 16- or 32-bit
// pixel as stored, or 0xRRGGBB for 24 bits.
inline Bytes picture(const Format &format, const std::function<uint32_t(int, int)> &value)
{
    Bytes bytes = headers(format);
    const int height = format.height < 0 ? -format.height : format.height;
    const size_t stride = (size_t(format.width) * format.bitCount + 31) / 32 * 4;
    for (int row = 0; row < height; ++row) {
        const int y = format.height < 0 ? row : height - 1 - row;
        Bytes line(stride, 0);
        for (int x = 0; x < format.width; ++x) {
            const uint32_t pixel = value(x, y);
            const size_t bit = size_t(x) * format.bitCount;
            if (format.bitCount < 8)
                line[bit / 8] |= uint8_t(pixel << (8 - format.bitCount - bit % 8));
            else
                for (int i = 0; i < format.bitCount / 8; ++i)
                    line[bit / 8 + size_t(i)] = uint8_t(pixel >> (8 * i));
        }
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    finish(bytes);
    return bytes;
}

// A run-length picture from its encoded data, as given.
inline Bytes runLength(const Format &format, std::initializer_list<unsigned char> data)
{
    Bytes bytes = headers(format);
    bytes.insert(bytes.end(), data.begin(), data.end());
    finish(bytes);
    return bytes;
}

// Run-length data in which every row of the picture is complete: runs, an odd literal stretch with its
// padding, ends of rows and the end mark.
inline Bytes completeRunLengthPicture(Header header, uint16_t bits)
{
    Format format{header, 41, 34, bits, bits == 8 ? Rle8 : Rle4};
    for (uint32_t i = 0; i < 1u << bits; ++i)
        format.palette.push_back((i * 0x0301F7 + 0x102030) & 0xFFFFFF);
    Bytes file = headers(format);
    const int literalBytes = bits == 8 ? 7 : 4;
    for (uint8_t row = 0; row < 34; ++row) {
        file.insert(file.end(), {10, uint8_t(row * 5 + 1), 0, 7});
        for (int i = 0; i < literalBytes; ++i)
            file.push_back(uint8_t(row * 31 + i * 17));
        if (literalBytes % 2)
            file.push_back(0);
        file.insert(file.end(), {24, uint8_t(row * 3 + 0x5A), 0, 0});
    }
    file.insert(file.end(), {0, 1});
    finish(file);
    return file;
}

} // namespace bmpfiles
