#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads a whole text as a signed 32-bit integer: leading spaces, then either an optionally signed
// decimal number in range, or "$", "x", "X", "0x" or "0X" followed by at most eight significant
// hexadecimal digits taken as a two's-complement pattern. Anything else gives no value.
std::optional<int32_t> parseInteger(std::u16string_view text);

// Plain decimal: a "-" before negative numbers, no "+", no leading zeros, no grouping.
std::u16string formatInteger(int32_t value);
