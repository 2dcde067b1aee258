#include "TestSupport.h"
#include "rules/BmpPicture.h"
#include "rules/ErrorText.h"
#include "rules/Texts.h"
#include "rules/tests/BmpFiles.h"
#include "windows/platform/AppError.h"
#include "windows/platform/Picture.h"
#include "windows/platform/WideText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {
// A 24-bit bitmap file of one colour, its header saying `width` x `height`; `pixelBytes` cuts or keeps the
// pixel data.
std::vector<char> bitmapFile(int32_t width, int32_t height, std::optional<size_t> pixelBytes = std::nullopt)
{
    // Rows of a bitmap file are padded to a multiple of four bytes: 5 pixels take 15 bytes and a
    // stride of 16.
    const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
    // A negative height means rows stored top-down, so its size counts without the sign; widening
    // to 64 bits first keeps the negation from overflowing. 5 x -7 gives 16 * 7 = 112 bytes.
    const size_t fullPixels = width > 0 ? stride * size_t(height < 0 ? -int64_t(height) : height) : 0;
    const size_t pixels = pixelBytes.value_or(fullPixels);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    // The stated file size follows the bytes really present, so in a cut file only the width and
    // height claim more than there is.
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
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a test loads it. Opening it also empties an earlier file of the same name.
    std::ofstream(toWide(name).c_str(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void write(const std::u16string &name, const bmpfiles::Bytes &bytes)
{
    write(name, std::vector<char>(bytes.begin(), bytes.end()));
}

// What a bitmap puts on the screen in the 32 x 32 box, drawn as the picture box draws it over white.
std::vector<uint32_t> drawnInTheBox(HBITMAP bitmap)
{
    constexpr int Side = 32;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Side;
    // The negative height puts the top row first in memory: pixel i of the result is column i % 32
    // of row i / 32, the order expectedInTheBox uses too.
    info.bmiHeader.biHeight = -Side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP canvas = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC target = CreateCompatibleDC(nullptr), source = CreateCompatibleDC(nullptr);
    HGDIOBJ previousTarget = SelectObject(target, canvas), previousSource = SelectObject(source, bitmap);
    PatBlt(target, 0, 0, Side, Side, WHITENESS);
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    // When a one-bit bitmap is copied to a colour target, GDI paints its 0 bits in the target's
    // text colour and its 1 bits in the background colour; these two keep black black and white
    // white.
    SetTextColor(target, RGB(0, 0, 0));
    SetBkColor(target, RGB(255, 255, 255));
    // Larger bitmaps are cut at the box's right and bottom edges, and smaller ones leave the white
    // around them, so the size of a picture shows in the comparison as well.
    BitBlt(target, 0, 0, std::min<int>(size.bmWidth, Side), std::min<int>(std::abs(size.bmHeight), Side), source, 0, 0,
           SRCCOPY);
    // GDI may hold drawing calls back in a batch; they must be finished before the canvas memory
    // is read directly.
    GdiFlush();
    const auto *pixels = static_cast<const uint32_t *>(bits);
    std::vector<uint32_t> drawn(pixels, pixels + Side * Side);
    // A bitmap cannot be deleted while a device context holds it, so the earlier objects go back
    // first. The canvas owns the memory behind `bits`, which is why the pixels were copied out
    // before this; `bitmap` stays the caller's.
    SelectObject(source, previousSource);
    SelectObject(target, previousTarget);
    DeleteDC(source);
    DeleteDC(target);
    DeleteObject(canvas);
    // The fourth byte of a 32-bit pixel carries no colour and may differ between two equal
    // pictures.
    for (uint32_t &pixel : drawn)
        pixel &= 0xFFFFFF;
    return drawn;
}

// A 4 x 2 picture with a black and a white palette entry, its run-length data given raw. {4, 1, 0,
// 0, 4, 0, 0, 1} reads as four pixels of entry 1, end of row, four pixels of entry 0, end of
// picture.
std::vector<char> runLength(std::initializer_list<unsigned char> data)
{
    const bmpfiles::Bytes file =
        bmpfiles::runLength({bmpfiles::Header::Info, 4, 2, 8, bmpfiles::Rle8, {0, 0xFFFFFF}}, data);
    return std::vector<char>(file.begin(), file.end());
}

// The file that once made the system's loader read past the file's end and end the program.
std::vector<char> runLengthOffsetPastTheEnd()
{
    std::vector<char> file = runLength({4, 1, 0, 0, 4, 0, 0, 1});
    const uint32_t offset = uint32_t(file.size() + 65536);
    // Byte 10 of the file header holds the offset of the pixel data; it now points 64 KiB beyond
    // the last byte.
    std::memcpy(file.data() + 10, &offset, sizeof offset);
    return file;
}

// One valid picture and how to judge it: without `colour` the system loader's drawing is the
// measure, with it the function is. The tolerance applies either way.
struct Named {
    const char *why;
    bmpfiles::Bytes file;
    // How far each channel may be from the system loader's, or, where given, the colour each pixel has.
    int tolerance = 0;
    std::function<uint32_t(int, int)> colour = nullptr;
};

// Valid pictures of every layout the system's loader takes, their pixels a pattern of their own.
std::vector<Named> validPictures()
{
    using namespace bmpfiles;
    // For example, pattern(2, 3) = 14 + 39 + 6 = 59, which as a 4-bit palette index is 59 & 15 =
    // 11.
    const auto pattern = [](int x, int y) { return uint32_t(x * 7 + y * 13 + x * y); };
    const auto colours = [&](int x, int y) { return pattern(x, y) * 0x01030507u; };
    // Colours far apart: the system's loader under Wine matches each entry to the nearest of its own table.
    std::vector<uint32_t> palette;
    // Each multiplier is odd, so each channel takes all 256 values once and no two entries are
    // equal. Entry 1 is 0x255B35.
    for (uint32_t i = 0; i < 256; ++i)
        palette.push_back(((i * 37) & 255) << 16 | ((i * 91) & 255) << 8 | ((i * 53) & 255));
    // The palette is cut to the 2^bits entries the depth can name, and the index is masked to the
    // same range, so no pixel points outside it.
    const auto paletted = [&](Header header, uint16_t bits, int32_t height) {
        Format format{header, 40,  height,
                      bits,   Rgb, std::vector<uint32_t>(palette.begin(), palette.begin() + (1 << bits))};
        return picture(format, [&](int x, int y) { return pattern(x, y) & ((1u << bits) - 1); });
    };
    // Wine's loader maps an uncompressed palette picture's colours to a table of its own, where Windows keeps
    // them (as for run-length pictures): the file's palette is what they show.
    const auto paletteColour = [&](uint16_t bits) {
        // The captures are copies because the function is kept in Named::colour and called after
        // validPictures has returned.
        return [palette, pattern, bits](int x, int y) { return palette[pattern(x, y) & ((1u << bits) - 1)]; };
    };
    // Wine's loader brings 16-bit fields down to 5 bits a channel, where Windows keeps them.
    constexpr int FiveBits = 8;
    // Dropping the low three bits of a channel moves it by at most 7 (0xFF becomes 0xF8), which
    // the tolerance of 8 covers. The 40 x 37 pictures are cut by the box; the 20 x 9 ones fit
    // inside it.
    return {
        {"core, 1 bit", paletted(Header::Core, 1, 37), 0, paletteColour(1)},
        {"core, 4 bits", paletted(Header::Core, 4, 37), 0, paletteColour(4)},
        {"core, 8 bits", paletted(Header::Core, 8, 37), 0, paletteColour(8)},
        {"core, 24 bits", picture({Header::Core, 40, 37, 24}, colours)},
        {"info, 1 bit, top-down", paletted(Header::Info, 1, -37), 0, paletteColour(1)},
        {"info, 4 bits", paletted(Header::Info, 4, 37), 0, paletteColour(4)},
        {"V5, 8 bits, top-down", paletted(Header::V5, 8, -37), 0, paletteColour(8)},
        {"V4, 24 bits", picture({Header::V4, 40, 37, 24}, colours)},
        {"info, 16 bits", picture({Header::Info, 20, 9, 16}, colours)},
        {"info, 16-bit fields 5-6-5",
         picture({Header::Info, 20, 9, 16, BitFields, {}, {0xF800, 0x07E0, 0x1F, 0}}, colours), FiveBits},
        {"V4, 16-bit fields 4-4-4-4",
         picture({Header::V4, 20, 9, 16, BitFields, {}, {0x0F00, 0x00F0, 0x000F, 0xF000}}, colours), FiveBits},
        {"info, 32 bits", picture({Header::Info, 20, 9, 32}, colours)},
        {"V5, 32-bit fields with alpha",
         picture({Header::V5, 20, 9, 32, BitFields, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}}, colours)},
        {"info, 32-bit fields 10-10-10",
         picture({Header::Info, 20, 9, 32, BitFields, {}, {0x3FF00000, 0xFFC00, 0x3FF, 0}}, colours)},
        {"info, RLE8", completeRunLengthPicture(Header::Info, 8)},
        {"V5, RLE4", completeRunLengthPicture(Header::V5, 4)},
    };
}

// The message loadPicture fails with, or nothing when the file loads. Exceptions of other types
// pass through and fail the test case.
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

// The box shows the picture's top-left corner: that is what is kept, whatever size the file claims.
TEST_CASE("keepsThePartTheBoxShows")
{
    struct Case {
        int32_t width;
        int32_t height;
        LONG shownWidth;
        LONG shownHeight;
    };
    // Each side is cut to 32 separately, and the top-down 5 x -7 picture must report a height of
    // 7.
    const Case cases[] = {{32, 32, 32, 32}, {48, 48, 32, 32}, {16, 16, 16, 16}, {4096, 1, 32, 1},
                          {4097, 1, 32, 1}, {1, 5000, 1, 32}, {5, -7, 5, 7}};
    for (const Case size : cases) {
        write(u"sized.bmp", bitmapFile(size.width, size.height));
        const Picture picture = loadPicture(u"sized.bmp");
        CHECK(picture.handle() != nullptr);
        CHECK_EQ(picture.size().cx, size.shownWidth);
        CHECK_EQ(picture.size().cy, size.shownHeight);
    }
    // 5800 x 5800, once refused for its size.
    const bmpfiles::Format monochrome{bmpfiles::Header::Info, 5800, 5800, 1, bmpfiles::Rgb, {0, 0xFFFFFF}};
    // At one bit a pixel a row takes 725 bytes, padded to 728, so the whole file is only about 4
    // MB.
    write(u"sized.bmp", bmpfiles::picture(monochrome, [](int x, int) { return uint32_t(x % 2); }));
    const Picture large = loadPicture(u"sized.bmp");
    CHECK_EQ(large.size().cx, LONG(32));
    CHECK_EQ(large.size().cy, LONG(32));
    DeleteFileW(L"sized.bmp");
}

// Channels are compared one by one because the difference of the whole numbers misleads: 0x010000
// and 0x00FFFF are 1 apart as numbers but 255 apart in green and blue.
bool channelsWithin(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// What the box shows of a valid picture where the system's own loader drew it faithfully, or the file's
// own colours.
std::vector<uint32_t> expectedInTheBox(const Named &test)
{
    // Only the size of the decoded picture is used here, never its pixels, so a wrongly decoded
    // colour cannot become the expected one. The indexing relies on that size being at most 32 x
    // 32; the rest stays white, as on the canvas.
    if (test.colour) {
        std::vector<uint32_t> expected(32 * 32, 0xFFFFFF);
        const std::optional<BmpPicture> decoded = readBmpPicture(MemorySource(test.file));
        for (int y = 0; decoded && y < decoded->height; ++y)
            for (int x = 0; x < decoded->width; ++x)
                expected[size_t(y) * 32 + size_t(x)] = test.colour(x, y);
        return expected;
    }
    // Reads the file the test case has just written under this name. The bitmap belongs to the
    // caller, hence the DeleteObject below.
    HANDLE system = LoadImageW(nullptr, L"valid.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    // The empty result fails the caller's size check, so a file the system refuses is reported
    // instead of being compared.
    if (!system)
        return {};
    std::vector<uint32_t> expected = drawnInTheBox(static_cast<HBITMAP>(system));
    DeleteObject(system);
    return expected;
}

// Valid pictures look as the system's own loader showed them.
TEST_CASE("drawsWhatTheSystemLoaderDrew")
{
    for (const Named &test : validPictures()) {
        write(u"valid.bmp", test.file);
        const std::vector<uint32_t> expected = expectedInTheBox(test);
        // The temporary Picture lives until the end of this statement, so its handle stays valid
        // while it is drawn.
        const std::vector<uint32_t> drawn = drawnInTheBox(loadPicture(u"valid.bmp").handle());
        if (!CHECK_EQ(expected.size(), drawn.size()))
            continue;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const bool close = channelsWithin(drawn[i], expected[i], test.tolerance);
            if (!CHECK(close)) {
                std::printf("  case: %s, pixel %d: %06x, expected %06x\n", test.why, int(i), unsigned(drawn[i]),
                            unsigned(expected[i]));
                // One differing pixel is reported for each picture, not up to 1024.
                break;
            }
        }
    }
    DeleteFileW(L"valid.bmp");
}

// A name that stands for no file on a disk cannot be opened: none there, a folder, a device, a pipe (served
// here, so that there is one to connect to).
TEST_CASE("whatIsNoFileCannotBeOpened")
{
    DeleteFileW(L"missing.bmp");
    CreateDirectoryW(L"folder.bmp", nullptr);
    const std::u16string pipeName = u"\\\\.\\pipe\\orvandel-picture";
    HANDLE pipe = CreateNamedPipeW(toWide(pipeName).c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    REQUIRE(pipe != INVALID_HANDLE_VALUE);
    const std::u16string names[] = {u"missing.bmp", u"folder.bmp", u"NUL", pipeName};
    for (const std::u16string &name : names) {
        if (!CHECK_EQ(errorOf(name), std::optional(fileNotOpenedMessage(name))))
            std::printf("  case: %s\n", testing::utf8(name).c_str());
    }
    CloseHandle(pipe);
}

TEST_CASE("damagedBitmapsAreRefused")
{
    const std::optional<std::u16string> damaged = std::u16string(texts::DamagedBitmap);
    const std::vector<char> notABitmap = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    std::vector<char> badHeaderSize = bitmapFile(8, 8);
    const std::vector<char> whole = bitmapFile(8, 8);
    // Twenty bytes hold the 14-byte file header and only the first 6 bytes of the info header.
    const std::vector<char> headerCutShort(whole.begin(), whole.begin() + 20);
    // This is the lowest byte of the info header's size field: 40 becomes 3.
    badHeaderSize[sizeof(BITMAPFILEHEADER)] = 3;
    struct Case {
        const char16_t *why;
        std::vector<char> bytes;
    };
    // The 64 x 64 case needs 192 * 64 = 12288 pixel bytes and has 100. In the run-length cases, a
    // run of 5 meets a row of 4, and a jump of 9 rows meets a picture of 2.
    const Case cases[] = {
        {u"empty", {}},
        {u"not a bitmap", notABitmap},
        {u"header cut short", headerCutShort},
        {u"unknown header size", badHeaderSize},
        {u"pixels cut short", bitmapFile(64, 64, 100)},
        {u"claims 4097 wide, no pixels", bitmapFile(4097, 1, 0)},
        {u"claims 4097 high, no pixels", bitmapFile(1, 4097, 0)},
        {u"upside-down, claims 4097 high, no pixels", bitmapFile(1, -4097, 0)},
        {u"huge", bitmapFile(100000, 100000, 0)},
        {u"no width", bitmapFile(0, 8, 0)},
        {u"run-length, pixel offset past the end", runLengthOffsetPastTheEnd()},
        {u"run-length, cut with rows to come", runLength({4, 1, 0, 0})},
        {u"run-length, run past the row's end", runLength({5, 1, 0, 1})},
        {u"run-length, jump past the top", runLength({0, 2, 0, 9, 0, 1})},
    };
    for (const Case &test : cases) {
        write(u"damaged.bmp", test.bytes);
        // A file that loads gives no message at all, which differs from the expected one too, so
        // wrongly accepting it also fails.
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
    // GetPixel gives CLR_INVALID for a point outside the bitmap, so a square that is too small
    // fails here as well. The results are gathered into one check after the device context is
    // released.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            allWhite = allWhite && GetPixel(dc, x, y) == RGB(255, 255, 255);
    SelectObject(dc, previous);
    DeleteDC(dc);
    CHECK(allWhite);
}
