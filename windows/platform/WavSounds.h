#pragma once

#include <string>

// Where the alarm sounds come from. Both folders end in a separator.
namespace wavfolders {

// The folder that holds the program file.
std::u16string programFolder();

// The user's own alarm sounds: %APPDATA%\orvandel-timer\sounds\. Users can fill it without administrator
// rights, and uninstalling the program leaves it alone.
std::u16string userFolder();

} // namespace wavfolders
