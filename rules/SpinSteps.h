#pragma once

#include <cstdint>

// The seconds field's rules: what typing lets in, how a step changes the value, and when a held arrow
// button repeats.
namespace spin {

// Digits, "+", "-", the locale's decimal separator, and the control characters below the space but Enter,
// so that Backspace and the clipboard keys keep working. Everything else is refused with a beep.
bool acceptsTyped(char16_t character, char16_t decimalSeparator);

// One step up (+1) or down (-1), wrapping around at the ends of the 32-bit range, so that the field
// always holds a valid number.
int32_t steppedBy(int32_t value, int delta);

// A held arrow button steps 400 ms after the press and every 100 ms after that, each step due at its
// time counted from the press, so that late timeouts catch up and early ones make none. Times are
// milliseconds on any monotonic clock.
class RepeatSchedule {
public:
    static constexpr int64_t FirstDelay = 400;
    static constexpr int64_t Interval = 100;

    void start(int64_t pressedAt) { due = pressedAt + FirstDelay; }
    // How many steps have fallen due by `now` since the last call; each is counted once.
    int takeDue(int64_t now);
    // When the next step falls due.
    int64_t nextDue() const { return due; }

private:
    int64_t due = 0;
};

} // namespace spin
