#include "windows/platform/WavSounds.h"

#include "windows/platform/WideText.h"

#include <windows.h>

#include <shlobj.h>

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
    wchar_t *appData = nullptr;
    std::u16string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData)))
        folder = fromWide(appData) + u"\\orvandel-timer\\sounds\\";
    CoTaskMemFree(appData);
    return folder;
}

} // namespace wavfolders
