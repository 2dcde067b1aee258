#pragma once

#include <windows.h>

#include <string>
#include <string_view>

class Form;

// The application object: a hidden window that owns the program's windows and carries its taskbar entry
// and icon, the title that entry and every message box show, the main form, and the message loop.
class Application {
public:
    // Makes the application window with the icon MAINICON from the program's resources.
    static void initialize();
    static HWND window();
    static const std::u16string &title();
    static void setTitle(std::u16string_view title);
    // The system's generic application icon from now on.
    static void clearIcon();

    // The first form made becomes the main form; closing it ends the program.
    static void formCreated(Form *form);
    static Form *mainForm();
    static void formDestroyed(Form *form);

    // Shows the main form and dispatches messages until terminate(); returns the exit code, 0.
    static int run();
    static void terminate();
    // One message, through the dialog keys of the active window (Tab, Enter, Esc, access letters).
    static void dispatch(MSG &message);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
