#include "ReferenceInteger.h"
#include "rules/IntegerText.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// The first byte chooses how the rest becomes text: as bytes widened one by one, which reaches the ASCII
// forms quickly, or as raw UTF-16 code units, lone surrogates included.
std::u16string textOf(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    const bool utf16 = data[0] & 1;
    ++data;
    --size;
    if (!utf16)
        return std::u16string(data, data + size);
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, size / 2 * 2);
    return text;
}
} // namespace

// Any text: the program's reading agrees with the plain reference, and a value it reads, written out in
// decimal, reads back as itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::u16string text = textOf(data, size);
    const auto value = parseInteger(text);
    if (value != reference::parse(text))
        std::abort();
    if (value && parseInteger(formatInteger(*value)) != value)
        std::abort();
    return 0;
}
