#include "windows/platform/WavSounds.h"

#include "windows/platform/SystemLibrary.h"
#include "windows/platform/WideText.h"

#include <windows.h>

#include <shlobj.h>

namespace {
std::wstring environmentVariable(const wchar_t *name)
{
    const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
    if (needed == 0)
        return {};
    std::wstring value(needed, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), needed);
    value.resize(length < needed ? length : 0);
    return value;
}

std::wstring knownFolder(const KNOWNFOLDERID &folder)
{
    using Find = decltype(SHGetKnownFolderPath);
    using Free = decltype(CoTaskMemFree);
    static Find *const find = systemFunction<Find>(L"shell32.dll", "SHGetKnownFolderPath");
    static Free *const free = systemFunction<Free>(L"ole32.dll", "CoTaskMemFree");
    if (!find || !free)
        return {};
    wchar_t *path = nullptr;
    std::wstring found;
    if (SUCCEEDED(find(folder, 0, nullptr, &path)))
        found = path;
    free(path);
    return found;
}

// The roaming application data folder. The system sets APPDATA to it for every logon, and reading that
// costs nothing, where the shell's own answer brings COM and a dozen DLLs with it, which start-up would load
// for this alone; the shell is asked only where the variable is missing, as for a program started with an
// environment of its own.
std::wstring roamingAppData()
{
    std::wstring folder = environmentVariable(L"APPDATA");
    return folder.empty() ? knownFolder(FOLDERID_RoamingAppData) : folder;
}
} // namespace

namespace wavfolders {

std::u16string programFolder()
{
    // A path longer than the buffer comes back cut off: grow until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return fromWide(std::wstring_view(path).substr(0, path.find_last_of(L"\\/") + 1));
}

std::u16string userFolder()
{
    const std::wstring appData = roamingAppData();
    return appData.empty() ? std::u16string() : fromWide(appData) + u"\\orvandel-timer\\sounds\\";
}

} // namespace wavfolders
