#include "ReferenceInteger.h"
#include "controls/IntegerText.h"

#include <QString>
#include <cstdlib>
#include <cstring>

namespace {
// The first byte chooses how the rest becomes text: as UTF-8, which reaches the ASCII forms quickly, or as
// raw UTF-16 code units, lone surrogates included.
QString textOf(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    const bool utf16 = data[0] & 1;
    ++data;
    --size;
    if (!utf16)
        return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);
    return text;
}
} // namespace

// Any text: the program's reading agrees with the plain reference, and a value it reads, written out in
// decimal, reads back as itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = textOf(data, size);
    const auto value = parseInteger(text);
    const std::u16string_view view(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
    if (value != reference::parse(view))
        std::abort();
    if (value && parseInteger(QString::number(*value)) != value)
        std::abort();
    return 0;
}
