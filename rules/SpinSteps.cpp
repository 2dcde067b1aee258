/*
 * Plain arithmetic for the seconds field; the caller supplies the time.
 */
#include "rules/SpinSteps.h"

namespace spin {

bool acceptsTyped(char16_t character, char16_t decimalSeparator)
{
    if (character < u' ')
        return character != u'\r';
    return (character >= u'0' && character <= u'9') || character == u'+' || character == u'-' ||
           character == decimalSeparator;
}

// Unsigned addition wraps, where signed overflow would be undefined.
int32_t steppedBy(int32_t value, int delta) { return int32_t(uint32_t(value) + uint32_t(delta)); }

int RepeatSchedule::takeDue(int64_t now)
{
    int steps = 0;
    // With the next step due at 400, a call at 650 counts 400, 500 and 600 and leaves 700.
    for (; due <= now; due += Interval)
        ++steps;
    return steps;
}

} // namespace spin
