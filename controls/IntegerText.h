#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// Reads a whole text as a signed 32-bit integer: leading spaces, then either an optionally signed
// decimal number in range, or "$", "x", "X", "0x" or "0X" followed by at most eight significant
// hexadecimal digits taken as a two's-complement pattern. Anything else gives no value.
std::optional<int32_t> parseInteger(QStringView text);
