#include "app/Program.h"

#include "app/Startup.h"
#include "forms/Unit_Main.h"
#include "platform/AddressSpace.h"
#include "platform/Application.h"
#include "platform/session/AccessibilityProbe.h"
#include "platform/session/DisplayCheck.h"
#include "platform/session/InputMethod.h"
#include "platform/session/PlatformArguments.h"
#include "platform/session/PlatformStartWatch.h"
#include "platform/session/SessionBus.h"
#include "platform/session/WindowImages.h"
#include "sound/SoundModuleLoader.h"

#include <cstdio>
#include <optional>

namespace {
// Returned as it is made: the application object can be neither copied nor moved.
Application startApplication(PlatformArguments &arguments)
{
    const PlatformStartWatch watch;
    return Application(arguments.count(), arguments.values());
}
} // namespace

int runProgram(int argc, char **argv, const std::function<bool()> &beforeShow)
{
    keepAddressSpaceSmall();
    const DisplayChoice display = chooseDisplay();
    if (!display.problem.isEmpty()) {
        std::fprintf(stderr, "orvandel-timer: %s\n", qPrintable(display.problem));
        return 1;
    }
    // A bus that has just said that a screen reader is on is left to Qt; any other is hidden from it.
    std::optional<SessionBusShield> sessionBus;
    if (!assistiveTechnologyIsOn())
        sessionBus.emplace();
    const InputMethodOff inputMethod;
    sendWindowImagesWithoutSharedMemory();
    PlatformArguments arguments(argc, argv, display.platform);
    Application application = startApplication(arguments);
    if (sessionBus)
        sessionBus->settle();
    inputMethod.restore();
    // Opened now and loaded at the first sound, however the program's folder fares meanwhile.
    soundModuleBesideProgram();
    startUp();
    if (beforeShow && !beforeShow()) {
        destroyForms();
        return 2;
    }
    frmMain->show();
    application.exec();
    destroyForms();
    return 0;
}
