#pragma once

#include <cstdint>
#include <string_view>

// The countdown window's handlers, step by step and in their order, the same in both programs. Each
// program's window shows what the steps ask through this interface, with its own toolkit.
namespace countdown {

class Display {
public:
    virtual ~Display() = default;

    // The timer's interval is the running flag: 0 stopped, TickInterval counting.
    virtual int interval() const = 0;
    virtual void setInterval(int milliseconds) = 0;
    virtual void showTitle(std::u16string_view title) = 0;
    virtual void showHeadline(std::u16string_view headline) = 0;
    virtual void showSendCaption(std::u16string_view caption) = 0;
    // Starts the chosen sound and returns at once.
    virtual void playChosenSound() = 0;
    // Returns when the user has dismissed the notice.
    virtual void showNotice(std::u16string_view text) = 0;
};

// A tick: one second less, shown, and the expiry once the count is down.
void tick(Display &display, int32_t &secondsLeft);
// The start/stop button: stops a running count, refuses one without time, or starts.
void pressSend(Display &display, int32_t secondsLeft);
// The count in the title and the headline, as after the settings were confirmed.
void showCount(Display &display, int32_t secondsLeft);

} // namespace countdown
