#include "rules/BmpPicture.h"

#include <cstdlib>

// Any file: the reader returns or refuses, never reads outside the file or its own memory, and what it
// returns fits the box, with every pixel outside the picture left empty and every pixel opaque unless the
// file gives opacity.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<BmpPicture> picture = readBmpPicture(MemorySource({data, size}));
    if (!picture)
        return 0;
    if (picture->width < 1 || picture->width > BmpPicture::Side || picture->height < 1 ||
        picture->height > BmpPicture::Side)
        std::abort();
    for (int y = 0; y < BmpPicture::Side; ++y)
        for (int x = 0; x < BmpPicture::Side; ++x) {
            const uint32_t pixel = picture->pixel(x, y);
            const bool shown = x < picture->width && y < picture->height;
            if ((!shown && pixel != 0) || (shown && !picture->hasAlpha && pixel >> 24 != 0xFF))
                std::abort();
        }
    return 0;
}
