#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Pieces of text joined with nothing in between.
inline std::u16string joined(std::initializer_list<std::u16string_view> pieces)
{
    std::u16string text;
    for (const std::u16string_view piece : pieces)
        text += piece;
    return text;
}
