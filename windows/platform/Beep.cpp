/*
 * Sends each beep through one replaceable handler held in a function-local static, with
 * MessageBeep as the fallback while it is empty.
 */
#include "windows/platform/Beep.h"

#include <windows.h>

namespace {
std::function<void()> &beepHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void beep()
{
    if (beepHandler())
        beepHandler()();
    else
        MessageBeep(0);
}

void setBeepHandler(std::function<void()> handler) { beepHandler() = std::move(handler); }
