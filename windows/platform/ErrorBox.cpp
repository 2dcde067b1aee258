/*
 * Turns an exception into text for the box with the stop icon: an AppError gives its own UTF-16
 * message, any other exception its what().
 */
#include "windows/platform/ErrorBox.h"

#include "rules/ErrorText.h"
#include "windows/platform/AppError.h"
#include "windows/platform/MessageBox.h"

#include <string_view>

namespace {
// Errors of the standard library carry ASCII texts.
std::u16string messageOf(const std::exception &error)
{
    if (const auto *appError = dynamic_cast<const AppError *>(&error))
        return appError->message();
    const std::string_view what = error.what();
    // Each char becomes one code unit, with no code page conversion.
    return std::u16string(what.begin(), what.end());
}
} // namespace

void showErrorBox(const std::exception &error) { showMessageBox(errorBoxText(messageOf(error)), MB_ICONERROR); }
