#include "BmpFiles.h"

#include <cstdio>
#include <string>

// Writes the bitmap fuzzer's first inputs, one small valid file of each layout, into the folder given.
int main(int argc, char **argv)
{
    using namespace bmpfiles;
    if (argc != 2)
        return 2;
    const auto pattern = [](int x, int y) { return uint32_t(x * 7 + y * 13 + x * y); };
    const std::vector<uint32_t> palette16 = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080,
                                             0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x123456,
                                             0x654321, 0xABCDEF, 0xFEDCBA, 0x0F0F0F};
    const std::vector<uint32_t> palette2(palette16.begin(), palette16.begin() + 2);
    const struct {
        const char *name;
        Bytes file;
    } seeds[] = {
        {"core8", picture({Header::Core, 3, 2, 8, Rgb, std::vector<uint32_t>(256, 0x336699)}, pattern)},
        {"info1", picture({Header::Info, 9, 3, 1, Rgb, palette2}, [](int x, int y) { return uint32_t(x + y) % 2; })},
        {"info4_topdown",
         picture({Header::Info, 5, -3, 4, Rgb, palette16}, [&](int x, int y) { return pattern(x, y) % 16; })},
        {"v4_24", picture({Header::V4, 3, 3, 24}, pattern)},
        {"info16", picture({Header::Info, 3, 2, 16}, pattern)},
        {"info16_fields", picture({Header::Info, 3, 2, 16, BitFields, {}, {0xF800, 0x07E0, 0x1F, 0}}, pattern)},
        {"v5_32_alpha", picture({Header::V5, 2, 2, 32, BitFields, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}}, pattern)},
        {"rle8",
         runLength({Header::Info, 4, 2, 8, Rle8, palette16}, {2, 3, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 1, 1, 9, 0, 1})},
        {"rle4", runLength({Header::Info, 4, 2, 4, Rle4, palette16}, {3, 0x12, 0, 0, 0, 4, 0x45, 0x67, 0, 1})},
    };
    for (const auto &seed : seeds) {
        const std::string path = std::string(argv[1]) + "/" + seed.name + ".bmp";
        FILE *out = std::fopen(path.c_str(), "wb");
        if (!out || std::fwrite(seed.file.data(), 1, seed.file.size(), out) != seed.file.size() || std::fclose(out))
            return 1;
    }
    return 0;
}
