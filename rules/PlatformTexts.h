#pragma once

#include <string_view>

// Messages that the platform layers raise themselves and the error box shows.
namespace platformTexts {

inline constexpr std::u16string_view NoTimer = u"タイマーを取得できません";

} // namespace platformTexts
