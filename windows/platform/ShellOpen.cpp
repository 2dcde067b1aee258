#include "windows/platform/ShellOpen.h"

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
    ShellExecuteW(nullptr, L"open", toWide(name).c_str(), L"", L"", SW_SHOW);
}

void setShellOpenHandler(std::function<void(std::u16string_view)> replacement) { handler() = std::move(replacement); }
