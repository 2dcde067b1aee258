#include "app/Startup.h"
#include "forms/Unit_Main.h"
#include "platform/Application.h"

int main(int argc, char **argv)
{
    Application application(argc, argv);
    startUp();
    frmMain->show();
    application.exec();
    destroyForms();
    return 0;
}
