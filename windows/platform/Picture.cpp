#include "windows/platform/Picture.h"

#include "rules/BmpPicture.h"
#include "rules/ErrorText.h"
#include "rules/Texts.h"
#include "windows/platform/AppError.h"
#include "windows/platform/WideText.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr int PlaceholderSide = 32;

// The open picture file, read only where the bitmap reader asks: a picture of any size costs the memory
// of the box it fills, and no byte past the file's end is ever asked of the system.
class File : public ByteSource {
public:
    explicit File(HANDLE handle) : handle(handle)
    {
        LARGE_INTEGER value{};
        if (isOpen() && GetFileSizeEx(handle, &value))
            length = uint64_t(value.QuadPart);
    }
    ~File() override
    {
        if (isOpen())
            CloseHandle(handle);
    }
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }
    // A file on a disk, not a device (NUL, CON, a serial port) or a pipe that a name may stand for.
    bool isDiskFile() const { return isOpen() && GetFileType(handle) == FILE_TYPE_DISK; }
    uint64_t size() const override { return length; }

    bool read(uint64_t offset, unsigned char *buffer, size_t count) const override
    {
        LARGE_INTEGER place{};
        place.QuadPart = LONGLONG(offset);
        DWORD done = 0;
        return offset <= length && count <= length - offset && count <= MAXDWORD &&
               SetFilePointerEx(handle, place, nullptr, FILE_BEGIN) &&
               ReadFile(handle, buffer, DWORD(count), &done, nullptr) && done == count;
    }

private:
    HANDLE handle;
    uint64_t length = 0;
};

// A 24-bit bitmap of the decoded box: the screen copy of a picture ignores opacity, so the colours are all
// it needs.
Picture bitmapOf(const BmpPicture &picture)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        throw AppError(std::u16string(texts::DamagedBitmap));
    const size_t stride = (size_t(picture.width) * 3 + 3) / 4 * 4;
    for (int y = 0; y < picture.height; ++y) {
        auto *row = static_cast<unsigned char *>(bits) + size_t(y) * stride;
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t colour = picture.pixel(x, y);
            row[x * 3] = uint8_t(colour);
            row[x * 3 + 1] = uint8_t(colour >> 8);
            row[x * 3 + 2] = uint8_t(colour >> 16);
        }
    }
    return Picture(bitmap);
}
} // namespace

Picture::Picture(HBITMAP handle) : bitmap(handle) {}

SIZE Picture::size() const
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap.get(), sizeof info, &info))
        return {0, 0};
    return {info.bmWidth, std::abs(info.bmHeight)};
}

Picture loadPicture(std::u16string_view fileName)
{
    const File file(CreateFileW(toWide(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isDiskFile())
        throw AppError(fileNotOpenedMessage(fileName));
    const std::optional<BmpPicture> picture = readBmpPicture(file);
    if (!picture)
        throw AppError(std::u16string(texts::DamagedBitmap));
    return bitmapOf(*picture);
}

Picture placeholderPicture()
{
    // Each row of 32 pixels is four bytes; every bit set is white in a monochrome bitmap.
    std::array<unsigned char, PlaceholderSide * PlaceholderSide / 8> bits;
    bits.fill(0xFF);
    return Picture(CreateBitmap(PlaceholderSide, PlaceholderSide, 1, 1, bits.data()));
}
