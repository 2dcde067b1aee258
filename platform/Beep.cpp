/*
 * Sounds the application beep, unless setBeepHandler has stored a function to run instead; storing
 * an empty one brings the beep back.
 */
#include "platform/Beep.h"

#include <QApplication>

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
        QApplication::beep();
}

void setBeepHandler(std::function<void()> handler) { beepHandler() = std::move(handler); }
