#include "windows/platform/Picture.h"

#include "rules/ErrorText.h"
#include "rules/Texts.h"
#include "windows/platform/AppError.h"
#include "windows/platform/WideText.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
// The largest picture worth its memory: a few bytes of a run-length encoded file can claim a picture of
// hundreds of megabytes, and the window shows a 32 x 32 box.
constexpr int LargestSide = 4096;
constexpr int PlaceholderSide = 32;

class File {
public:
    explicit File(HANDLE handle) : handle(handle) {}
    ~File()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }
    int64_t size() const
    {
        LARGE_INTEGER value{};
        return GetFileSizeEx(handle, &value) ? value.QuadPart : -1;
    }
    bool read(void *buffer, DWORD length) const
    {
        DWORD done = 0;
        return ReadFile(handle, buffer, length, &done, nullptr) && done == length;
    }

private:
    HANDLE handle;
};

[[noreturn]] void damaged() { throw AppError(std::u16string(texts::DamagedBitmap)); }

// The headers, read before any pixel, so that a picture too large or a file too short is refused before
// the system decodes it. Core (OS/2 1.x) headers are as valid as the later ones.
void checkHeaders(const File &file)
{
    const int64_t fileSize = file.size();
    BITMAPFILEHEADER fileHeader{};
    if (!file.read(&fileHeader, sizeof fileHeader) || fileHeader.bfType != 0x4D42)
        damaged();
    std::array<unsigned char, sizeof(BITMAPINFOHEADER)> info{};
    if (!file.read(info.data(), sizeof(DWORD)))
        damaged();
    DWORD headerSize;
    std::memcpy(&headerSize, info.data(), sizeof headerSize);
    int64_t width, height, bitCount, compression = BI_RGB;
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER core{};
        if (!file.read(reinterpret_cast<char *>(&core) + sizeof(DWORD), sizeof core - sizeof(DWORD)))
            damaged();
        width = core.bcWidth, height = core.bcHeight, bitCount = core.bcBitCount;
    } else if (headerSize >= sizeof(BITMAPINFOHEADER)) {
        BITMAPINFOHEADER header{};
        if (!file.read(reinterpret_cast<char *>(&header) + sizeof(DWORD), sizeof header - sizeof(DWORD)))
            damaged();
        width = header.biWidth, height = std::abs(int64_t(header.biHeight)), bitCount = header.biBitCount;
        compression = header.biCompression;
    } else {
        damaged();
    }
    if (width <= 0 || height <= 0 || width > LargestSide || height > LargestSide)
        damaged();
    // Uncompressed rows are padded to four bytes; all of them must be in the file.
    const bool uncompressed = compression == BI_RGB || compression == BI_BITFIELDS;
    if (uncompressed && fileHeader.bfOffBits + (width * bitCount + 31) / 32 * 4 * height > fileSize)
        damaged();
}

Picture decode(const std::wstring &name)
{
    HANDLE bitmap = LoadImageW(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (!bitmap)
        damaged();
    return Picture(static_cast<HBITMAP>(bitmap));
}

// The system's loader looks for a relative name in the program's folder before the current directory.
std::wstring fullPath(std::u16string_view fileName)
{
    const std::wstring name = toWide(fileName);
    const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return name;
    std::wstring path(length, L'\0');
    path.resize(GetFullPathNameW(name.c_str(), length, path.data(), nullptr));
    return path;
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
    const std::wstring name = fullPath(fileName);
    {
        File file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.isOpen())
            throw AppError(fileNotOpenedMessage(fileName));
        checkHeaders(file);
    }
    return decode(name);
}

Picture placeholderPicture()
{
    // Each row of 32 pixels is four bytes; every bit set is white in a monochrome bitmap.
    std::array<unsigned char, PlaceholderSide * PlaceholderSide / 8> bits;
    bits.fill(0xFF);
    return Picture(CreateBitmap(PlaceholderSide, PlaceholderSide, 1, 1, bits.data()));
}
