#include "app/Startup.h"
#include "forms/Unit_Main.h"
#include "platform/Application.h"
#include "platform/DisplayCheck.h"
#include "platform/PlatformArguments.h"
#include "platform/SessionBus.h"
#include "platform/WindowImages.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (const auto problem = displayProblem()) {
        std::fprintf(stderr, "orvandel-timer: %s\n", problem->c_str());
        return 1;
    }
    preventSessionBusAutoLaunch();
    sendWindowImagesWithoutSharedMemory();
    PlatformArguments arguments(argc, argv);
    Application application(arguments.count(), arguments.values());
    startUp();
    frmMain->show();
    application.exec();
    destroyForms();
    return 0;
}
