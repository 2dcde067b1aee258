#include "windows/app/Startup.h"
#include "windows/platform/Application.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    startUp();
    const int exitCode = Application::run();
    destroyForms();
    return exitCode;
}
