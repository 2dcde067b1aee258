#include "rules/Countdown.h"

#include "rules/IntegerText.h"
#include "rules/Join.h"
#include "rules/Texts.h"

#include <limits>

namespace countdown {

int32_t afterTick(int32_t secondsLeft)
{
    return secondsLeft > std::numeric_limits<int32_t>::min() ? secondsLeft - 1 : secondsLeft;
}

SendAction sendAction(bool running, int32_t secondsLeft)
{
    if (running)
        return SendAction::Stop;
    return hasExpired(secondsLeft) ? SendAction::RefuseNoTime : SendAction::Start;
}

std::u16string countName(int32_t secondsLeft) { return formatInteger(secondsLeft); }

std::u16string windowTitle(std::u16string_view programName) { return joined({programName, texts::ProgramSuffix}); }

std::u16string headline(std::u16string_view programName)
{
    return joined({texts::HeadlineBefore, programName, texts::HeadlineAfter});
}

} // namespace countdown
