#include "TestSupport.h"
#include "rules/Texts.h"
#include "windows/platform/AppError.h"
#include "windows/platform/Picture.h"
#include "windows/platform/WideText.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {
// A 24-bit bitmap file of one colour, its header saying `width` x `height`; `pixelBytes` cuts or keeps the
// pixel data.
std::vector<char> bitmapFile(int32_t width, int32_t height, std::optional<size_t> pixelBytes = std::nullopt)
{
    const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
    const size_t fullPixels = width > 0 ? stride * size_t(height < 0 ? -int64_t(height) : height) : 0;
    const size_t pixels = pixelBytes.value_or(fullPixels);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = DWORD(file.bfOffBits + pixels);
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    std::vector<char> bytes(file.bfOffBits + pixels, '\x40');
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
    return bytes;
}

void write(const std::u16string &name, const std::vector<char> &bytes)
{
    std::ofstream(toWide(name).c_str(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::optional<std::u16string> errorOf(const std::u16string &name)
{
    try {
        loadPicture(name);
    } catch (const AppError &error) {
        return error.message();
    }
    return std::nullopt;
}
} // namespace

TEST_CASE("readsABitmapAtItsOwnSize")
{
    struct Case {
        int32_t width;
        int32_t height;
    };
    for (const Case size : {Case{32, 32}, Case{48, 48}, Case{16, 16}, Case{4096, 1}, Case{5, -7}}) {
        write(u"sized.bmp", bitmapFile(size.width, size.height));
        const Picture picture = loadPicture(u"sized.bmp");
        CHECK(picture.handle() != nullptr);
        CHECK_EQ(picture.size().cx, LONG(size.width));
        CHECK_EQ(picture.size().cy, LONG(size.height < 0 ? -size.height : size.height));
    }
}

TEST_CASE("aMissingFileCannotBeOpened")
{
    DeleteFileW(L"missing.bmp");
    CHECK_EQ(errorOf(u"missing.bmp"), std::optional<std::u16string>(u"ファイル missing.bmp は開けません"));
    CreateDirectoryW(L"folder.bmp", nullptr);
    CHECK_EQ(errorOf(u"folder.bmp"), std::optional<std::u16string>(u"ファイル folder.bmp は開けません"));
}

TEST_CASE("damagedOrOversizedBitmapsAreRefusedBeforeDecoding")
{
    const std::optional<std::u16string> damaged = std::u16string(texts::DamagedBitmap);
    const std::vector<char> notABitmap = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    std::vector<char> badHeaderSize = bitmapFile(8, 8);
    const std::vector<char> whole = bitmapFile(8, 8);
    const std::vector<char> headerCutShort(whole.begin(), whole.begin() + 20);
    badHeaderSize[sizeof(BITMAPFILEHEADER)] = 3;
    struct Case {
        const char16_t *why;
        std::vector<char> bytes;
    };
    const Case cases[] = {
        {u"empty", {}},
        {u"not a bitmap", notABitmap},
        {u"header cut short", headerCutShort},
        {u"unknown header size", badHeaderSize},
        {u"pixels cut short", bitmapFile(64, 64, 100)},
        {u"wider than 4096", bitmapFile(4097, 1, 0)},
        {u"higher than 4096", bitmapFile(1, 4097, 0)},
        {u"upside-down higher than 4096", bitmapFile(1, -4097, 0)},
        {u"huge", bitmapFile(100000, 100000, 0)},
        {u"no width", bitmapFile(0, 8, 0)},
    };
    for (const Case &test : cases) {
        write(u"damaged.bmp", test.bytes);
        if (!CHECK_EQ(errorOf(u"damaged.bmp"), damaged))
            std::printf("  case: %s\n", testing::utf8(test.why).c_str());
    }
}

TEST_CASE("placeholderIsAWhiteMonochromeSquare")
{
    const Picture placeholder = placeholderPicture();
    BITMAP info{};
    CHECK(GetObjectW(placeholder.handle(), sizeof info, &info) != 0);
    CHECK_EQ(info.bmWidth, LONG(32));
    CHECK_EQ(info.bmHeight, LONG(32));
    CHECK_EQ(info.bmBitsPixel, WORD(1));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, placeholder.handle());
    bool allWhite = true;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            allWhite = allWhite && GetPixel(dc, x, y) == RGB(255, 255, 255);
    SelectObject(dc, previous);
    DeleteDC(dc);
    CHECK(allWhite);
}
