#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Where the bytes of a picture file come from: the file itself in the programs, memory in the tests.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const = 0;
    // Copies `length` bytes from `offset` into `buffer`; false when the source does not hold them all.
    virtual bool read(uint64_t offset, unsigned char *buffer, size_t length) const = 0;
};

// Bytes already in memory.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const unsigned char> bytes) : bytes(bytes) {}
    uint64_t size() const override { return bytes.size(); }
    bool read(uint64_t offset, unsigned char *buffer, size_t length) const override;

private:
    std::span<const unsigned char> bytes;
};

// The part of a Windows bitmap that the countdown window's 32 x 32 picture box shows: the picture's
// top-left corner, at most 32 pixels each way.
struct BmpPicture {
    static constexpr int Side = 32;

    int width = 0;
    int height = 0;
    // Whether the file gives the pixels an opacity of their own (bit fields with an alpha mask); otherwise
    // every pixel is opaque.
    bool hasAlpha = false;
    // 0xAARRGGBB, row by row from the top, `Side` to a row whatever the width.
    std::array<uint32_t, Side * Side> pixels{};

    uint32_t pixel(int x, int y) const { return pixels[size_t(y) * Side + size_t(x)]; }
};

// Reads the shown corner of a Windows bitmap file: core, info, V4 and V5 headers; 1, 4, 8, 16, 24 and 32 bits
// per pixel; uncompressed, bit fields, RLE8 and RLE4; bottom-up and top-down. Any size is accepted and the
// memory taken is the box's alone; run-length data, which is read through to reach the box's rows, may be
// 16 MiB long at most. Nothing when the file is no such bitmap or is damaged: a header, palette or pixel that
// lies outside the file, a run that leaves its row or the picture, run-length data that stops before the
// picture ends, or more of it than that.
std::optional<BmpPicture> readBmpPicture(const ByteSource &file);
