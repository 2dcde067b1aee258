#pragma once

#include <QString>
#include <string>
#include <string_view>

// The shared rules speak UTF-16 in standard strings, Qt in its own: both hold the same code units.
inline QString toQString(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

inline std::u16string_view toView(QStringView text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())};
}

inline std::u16string toU16String(QStringView text) { return std::u16string(toView(text)); }
