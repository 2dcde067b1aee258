#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The countdown's steps and the texts it shows, the same in both programs.
namespace countdown {

// The timer's interval while counting, in milliseconds; 0 means stopped.
inline constexpr int TickInterval = 1000;

// One tick lowers the count by one; the lowest value stays where it is.
int32_t afterTick(int32_t secondsLeft);
// A count of zero or less has expired.
inline bool hasExpired(int32_t secondsLeft) { return secondsLeft <= 0; }

// What a press of the start/stop button does.
enum class SendAction { Stop, RefuseNoTime, Start };
SendAction sendAction(bool running, int32_t secondsLeft);

// The count as the name of a crashed program, "59", and the expiry's "時間です".
std::u16string countName(int32_t secondsLeft);
// The window title: the name followed by ".exe".
std::u16string windowTitle(std::u16string_view programName);
// The headline: "問題が発生したため、" + name + ".exe を終了します。…".
std::u16string headline(std::u16string_view programName);

} // namespace countdown
