#include "TestSupport.h"
#include "windows/platform/WavSounds.h"
#include "windows/platform/WideText.h"

#include <windows.h>

#include <shlobj.h>

#include <optional>

namespace {
constexpr char16_t Sounds[] = u"\\orvandel-timer\\sounds\\";

// The roaming application data folder as the shell gives it.
std::u16string shellAppData()
{
    wchar_t *path = nullptr;
    REQUIRE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path)));
    const std::u16string folder = fromWide(path);
    CoTaskMemFree(path);
    return folder;
}

// Sets APPDATA, or removes it where there is no value, for as long as it lives.
class AppDataVariable {
public:
    explicit AppDataVariable(const std::optional<std::wstring> &value)
    {
        wchar_t before[MAX_PATH];
        const DWORD length = GetEnvironmentVariableW(L"APPDATA", before, MAX_PATH);
        if (length > 0 && length < MAX_PATH)
            saved = before;
        SetEnvironmentVariableW(L"APPDATA", value ? value->c_str() : nullptr);
    }
    ~AppDataVariable() { SetEnvironmentVariableW(L"APPDATA", saved ? saved->c_str() : nullptr); }

private:
    std::optional<std::wstring> saved;
};
} // namespace

TEST_CASE("theUserFolderIsInTheRoamingAppDataFolderWithOrWithoutTheVariable")
{
    const std::u16string expected = shellAppData() + Sounds;
    struct Case {
        const char *what;
        std::optional<std::wstring> appData;
        std::u16string folder;
    };
    const Case cases[] = {
        {"as the system set it", toWide(shellAppData()), expected},
        {"missing", std::nullopt, expected},
        {"empty", L"", expected},
        {"naming another folder", L"C:\\elsewhere", std::u16string(u"C:\\elsewhere") + Sounds},
    };
    for (const Case &test : cases) {
        CAPTURE(test.what);
        AppDataVariable variable(test.appData);
        CHECK_EQ(wavfolders::userFolder(), test.folder);
    }
}
