#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The first `most` bytes of a regular file (all of a shorter one), read through the wide-character
// functions, so that any name the file system holds can be read, also in a path longer than 260 characters;
// a relative path is taken against the current directory. Nothing when it cannot be opened or read, or is
// no file on a disk.
std::optional<std::vector<std::uint8_t>> readFileStart(std::u16string_view path, std::size_t most);
