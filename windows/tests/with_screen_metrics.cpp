// Usage: with_screen_metrics [--density DPI] [--border PX] [--padded-border PX] [--caption PX] -- PROGRAM [ARGS...]
//
// Runs PROGRAM at another screen density or with another window frame. A program reads these settings
// from the registry when it starts, so they are written before PROGRAM starts and put back as they were
// once it has ended: the density (LogPixels) and the frame's border, padded border and caption height
// (WindowMetrics, in twips). The exit status is PROGRAM's; a PROGRAM that outlives the deadline is ended
// and fails, so that the settings are always put back before the test runner's own timeout.

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
constexpr DWORD Deadline = 150 * 1000;
constexpr int TwipsPerPixel = 15;
constexpr wchar_t DesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t FontsKey[] = L"Software\\Fonts";
constexpr wchar_t MetricsKey[] = L"Control Panel\\Desktop\\WindowMetrics";

struct Setting {
    HKEY root;
    const wchar_t *key;
    const wchar_t *value;
    DWORD type;
    std::vector<BYTE> data;
};

std::vector<BYTE> dwordData(DWORD number)
{
    const auto *bytes = reinterpret_cast<const BYTE *>(&number);
    return {bytes, bytes + sizeof number};
}

// A length in pixels as WindowMetrics holds it: negative twips, as text.
std::vector<BYTE> twipsData(int pixels)
{
    const std::wstring text = std::to_wstring(-pixels * TwipsPerPixel);
    const auto *bytes = reinterpret_cast<const BYTE *>(text.c_str());
    return {bytes, bytes + (text.size() + 1) * sizeof(wchar_t)};
}

// A value as it was before: its type and data, or nothing where it did not exist.
class SavedValue {
public:
    explicit SavedValue(const Setting &setting) : setting(setting)
    {
        RegCreateKeyExW(setting.root, setting.key, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
        DWORD size = 0;
        DWORD type = 0;
        if (RegQueryValueExW(key, setting.value, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            std::vector<BYTE> data(size);
            RegQueryValueExW(key, setting.value, nullptr, &type, data.data(), &size);
            before = {type, data};
        }
        RegSetValueExW(key, setting.value, 0, setting.type, setting.data.data(), DWORD(setting.data.size()));
    }
    ~SavedValue()
    {
        if (before)
            RegSetValueExW(key, setting.value, 0, before->first, before->second.data(), DWORD(before->second.size()));
        else
            RegDeleteValueW(key, setting.value);
        RegCloseKey(key);
    }
    SavedValue(const SavedValue &) = delete;
    SavedValue &operator=(const SavedValue &) = delete;

private:
    Setting setting;
    HKEY key = nullptr;
    std::optional<std::pair<DWORD, std::vector<BYTE>>> before;
};

// The registry values an option sets; none for an option that is not known.
std::vector<Setting> settingsFor(std::wstring_view option, int number)
{
    // Depending on the system, the density is read from the one key or the other: both are set.
    if (option == L"--density")
        return {{HKEY_CURRENT_USER, DesktopKey, L"LogPixels", REG_DWORD, dwordData(DWORD(number))},
                {HKEY_CURRENT_CONFIG, FontsKey, L"LogPixels", REG_DWORD, dwordData(DWORD(number))}};
    if (option == L"--border")
        return {{HKEY_CURRENT_USER, MetricsKey, L"BorderWidth", REG_SZ, twipsData(number)}};
    if (option == L"--padded-border")
        return {{HKEY_CURRENT_USER, MetricsKey, L"PaddedBorderWidth", REG_SZ, twipsData(number)}};
    if (option == L"--caption")
        return {{HKEY_CURRENT_USER, MetricsKey, L"CaptionHeight", REG_SZ, twipsData(number)}};
    return {};
}

// The command line of the program and its arguments, each quoted.
std::wstring commandLine(wchar_t **arguments, int count)
{
    std::wstring line;
    for (int i = 0; i < count; ++i)
        line += (i ? L" \"" : L"\"") + std::wstring(arguments[i]) + L"\"";
    return line;
}

int run(std::wstring line)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fwprintf(stderr, L"with_screen_metrics: cannot start %ls\n", line.c_str());
        return 2;
    }
    DWORD status = 2;
    if (WaitForSingleObject(process.hProcess, Deadline) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &status);
    } else {
        std::fwprintf(stderr, L"with_screen_metrics: %ls did not end in time\n", line.c_str());
        TerminateProcess(process.hProcess, 2);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}

int usage()
{
    std::fwprintf(stderr, L"usage: with_screen_metrics [--density DPI] [--border PX] [--padded-border PX] "
                          L"[--caption PX] -- PROGRAM [ARGS...]\n");
    return 2;
}
} // namespace

int main()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<Setting> settings;
    int index = 1;
    for (; index + 1 < count && std::wstring_view(arguments[index]) != L"--"; index += 2) {
        const std::vector<Setting> more = settingsFor(arguments[index], _wtoi(arguments[index + 1]));
        if (more.empty())
            return usage();
        settings.insert(settings.end(), more.begin(), more.end());
    }
    if (index + 1 >= count || std::wstring_view(arguments[index]) != L"--")
        return usage();
    std::vector<std::unique_ptr<SavedValue>> saved;
    for (const Setting &setting : settings)
        saved.push_back(std::make_unique<SavedValue>(setting));
    const int status = run(commandLine(arguments + index + 1, count - index - 1));
    LocalFree(arguments);
    return status;
}
