#pragma once

#include <string_view>

// Messages that the platform layers raise themselves and the error box shows.
namespace platformTexts {

inline constexpr std::u16string_view NoTimer = u"タイマーを取得できません";

// Why the Linux program's sound module cannot be loaded, in its one line on standard error: %1 is the
// processor and word size the module was built for, %2 those of the program.
inline constexpr std::u16string_view ModuleForAnotherProcessor = u"built for %1, not for this program's %2";

} // namespace platformTexts
