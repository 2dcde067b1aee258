#include "rules/CountdownSteps.h"

#include "rules/Countdown.h"
#include "rules/Texts.h"

namespace countdown {

namespace {
void expire(Display &display, int32_t &secondsLeft)
{
    display.setInterval(0);
    display.showTitle(windowTitle(texts::ExpiredName));
    secondsLeft = 0;
    display.showHeadline(headline(texts::ExpiredName));
    display.playChosenSound();
    display.showNotice(texts::ExpiredNotice);
}
} // namespace

void tick(Display &display, int32_t &secondsLeft)
{
    // A tick may still be on its way when the countdown has just been stopped.
    if (display.interval() == 0)
        return;
    secondsLeft = afterTick(secondsLeft);
    showCount(display, secondsLeft);
    if (hasExpired(secondsLeft))
        expire(display, secondsLeft);
}

void pressSend(Display &display, int32_t secondsLeft)
{
    switch (sendAction(display.interval() != 0, secondsLeft)) {
    case SendAction::Stop:
        display.showSendCaption(texts::StartCaption);
        display.setInterval(0);
        display.showNotice(texts::StoppedNotice);
        break;
    case SendAction::RefuseNoTime:
        display.showNotice(texts::NoTimeNotice);
        break;
    case SendAction::Start:
        // The caption follows the interval: a timer that cannot start leaves the start caption.
        display.setInterval(TickInterval);
        display.showSendCaption(texts::StopCaption);
        break;
    }
}

void showCount(Display &display, int32_t secondsLeft)
{
    const std::u16string name = countName(secondsLeft);
    display.showTitle(windowTitle(name));
    display.showHeadline(headline(name));
}

} // namespace countdown
