#pragma once

#include "rules/Texts.h"

#include <string_view>

// What a screen reader says for the objects whose look tells a sighted user what they are: the names of
// the controls that show no text of their own, or only a glyph. Nothing on the screen shows these texts.
namespace texts {

// The seconds field is named by the caption above it.
inline constexpr std::u16string_view accessibleSecondsField = lbl;
inline constexpr std::u16string_view accessibleSoundList = u"アラーム音";
// The play button's face is a triangle, drawn from the digit of btnPlay.
inline constexpr std::u16string_view accessiblePlayButton = u"再生";
// The default action of the link to the settings, as Windows names the action of a link.
inline constexpr std::u16string_view accessibleLinkAction = u"ジャンプ";

} // namespace texts
