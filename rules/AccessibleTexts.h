#pragma once

#include "rules/Texts.h"

#include <string_view>

// What a screen reader says of the objects whose face says too little; nothing on the screen shows these texts.
namespace texts {

// The seconds field is named by the caption above it.
inline constexpr std::u16string_view accessibleSecondsName = lbl;
inline constexpr std::u16string_view accessibleSoundListName = u"時間になったら鳴らす音";
// The play button's face is a triangle, drawn from the digit of btnPlay.
inline constexpr std::u16string_view accessiblePlayName = u"選んだ音を再生";
inline constexpr std::u16string_view accessibleStepUpName = u"1 秒増やす";
inline constexpr std::u16string_view accessibleStepDownName = u"1 秒減らす";
// The link's caption does not tell where it leads; its description does.
inline constexpr std::u16string_view accessibleLinkDescription = u"タイマーの設定を開きます";
// The default action of the link to the settings, as Windows names the action of a link.
inline constexpr std::u16string_view accessibleLinkAction = u"ジャンプ";

} // namespace texts
