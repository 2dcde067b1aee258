#include "windows/platform/ShellOpen.h"

#include "windows/platform/SystemLibrary.h"
#include "windows/platform/WideText.h"

#include <shellapi.h>

namespace {
std::function<void(std::u16string_view)> &handler()
{
    static std::function<void(std::u16string_view)> replacement;
    return replacement;
}
} // namespace

void shellOpen(std::u16string_view name)
{
    if (handler()) {
        handler()(name);
        return;
    }
    // The shell is loaded when the link is first followed, not at start-up: it brings COM and a dozen DLLs.
    static const auto execute = systemFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (execute)
        execute(nullptr, L"open", toWide(name).c_str(), L"", L"", SW_SHOW);
}

void setShellOpenHandler(std::function<void(std::u16string_view)> replacement) { handler() = std::move(replacement); }
