#pragma once

#include <string_view>

// Messages that the platform layers raise themselves and the error box shows.
namespace platformTexts {

inline constexpr std::u16string_view NoTimer = u"タイマーを取得できません";

// The picture reader's: a file whose extension names no reader, "不明な画像ファイルの拡張子です (.xyz)".
inline constexpr std::u16string_view UnknownPictureExtensionBefore = u"不明な画像ファイルの拡張子です (.";
inline constexpr std::u16string_view UnknownPictureExtensionAfter = u")";

} // namespace platformTexts
