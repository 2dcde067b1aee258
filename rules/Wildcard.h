#pragma once

#include <string_view>

// File masks as the file list takes them: patterns separated by ";", where "*" stands for any run of
// characters and "?" for any one character, everything else for itself, letter case ignored. Case is
// folded by the platform's own rule, one UTF-16 code unit at a time.
using FoldCase = char16_t (*)(char16_t);

bool matchesWildcard(std::u16string_view name, std::u16string_view pattern, FoldCase fold);
bool matchesMask(std::u16string_view name, std::u16string_view mask, FoldCase fold);
