#include "TimerBenchMain.h"

#include "app/Startup.h"
#include "forms/Unit_Main.h"
#include "platform/AddressSpace.h"
#include "platform/Application.h"
#include "platform/session/SessionBus.h"
#include "platform/session/WindowImages.h"

int runTimerBenchmark(int argc, char **argv, const std::function<bool(const QStringList &)> &chooseMode)
{
    keepAddressSpaceSmall();
    const SessionBusShield sessionBus;
    sendWindowImagesWithoutSharedMemory();
    Application application(argc, argv);
    sessionBus.settle();
    startUp();
    if (!chooseMode(QApplication::arguments()))
        return 2;
    frmMain->show();
    application.exec();
    destroyForms();
    return 0;
}
