// Reads what the installer left behind as Windows itself sees it, for check_installer.sh: a shortcut's target
// and working folder through the shell's own IShellLinkW, and a program's version and the languages of its
// version record. Presses the buttons of the installer's windows as another program on the same desktop, and
// runs a command line as a batch file does, and tells whether a window of a class exists.
// Prints UTF-8, one fact a line.
#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct ComRelease {
    void operator()(IUnknown *object) const { object->Release(); }
};
template <typename Interface> using ComPointer = std::unique_ptr<Interface, ComRelease>;

void printLine(std::wstring_view label, std::wstring_view value)
{
    std::wstring line = std::wstring(label) + L"=" + std::wstring(value) + L"\n";
    int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), int(line.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), int(line.size()), utf8.data(), size, nullptr, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

int fail(const char *what)
{
    std::fprintf(stderr, "installed-facts: %s\n", what);
    return 1;
}

int printShortcut(const wchar_t *path)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return fail("COM does not start");
    IShellLinkW *rawLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void **>(&rawLink))))
        return fail("no shell link object");
    ComPointer<IShellLinkW> link(rawLink);
    IPersistFile *rawFile = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&rawFile))))
        return fail("the shell link cannot be loaded from a file");
    ComPointer<IPersistFile> file(rawFile);
    if (FAILED(file->Load(path, STGM_READ)))
        return fail("the shortcut cannot be read");
    wchar_t target[MAX_PATH] = {};
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) ||
        FAILED(link->GetWorkingDirectory(folder, MAX_PATH)))
        return fail("the shortcut has no target or working folder");
    printLine(L"target", target);
    printLine(L"folder", folder);
    return 0;
}

std::wstring dottedVersion(DWORD high, DWORD low)
{
    return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) + L"." + std::to_wstring(HIWORD(low)) +
           L"." + std::to_wstring(LOWORD(low));
}

// A string of the version record's block for one language and code page, or "(none)".
std::wstring blockString(const std::string &record, const wchar_t *block, const wchar_t *name)
{
    wchar_t *text = nullptr;
    UINT length = 0;
    const std::wstring query = L"\\StringFileInfo\\" + std::wstring(block) + L"\\" + name;
    if (!VerQueryValueW(record.data(), query.c_str(), reinterpret_cast<void **>(&text), &length) || !text)
        return L"(none)";
    return text;
}

int printVersion(const wchar_t *path)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::string record(size, '\0');
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT fixedSize = 0;
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, record.data()) ||
        !VerQueryValueW(record.data(), L"\\", reinterpret_cast<void **>(&fixed), &fixedSize))
        return fail("the program has no version record");
    printLine(L"version", dottedVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
    printLine(L"product-version", dottedVersion(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
    // Each language with its code page, and the description and product name that language's block gives.
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation *translations = nullptr;
    UINT translationsSize = 0;
    if (!VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translations),
                        &translationsSize))
        return fail("the version record names no language");
    for (UINT i = 0; i < translationsSize / sizeof(Translation); ++i) {
        wchar_t block[64];
        swprintf(block, std::size(block), L"%04x%04x", translations[i].language, translations[i].codePage);
        printLine(std::wstring(L"description.") + block, blockString(record, block, L"FileDescription"));
        printLine(std::wstring(L"product.") + block, blockString(record, block, L"ProductName"));
    }
    return 0;
}

struct Search {
    std::wstring_view text;
    HWND found = nullptr;
};

BOOL CALLBACK findChildText(HWND child, LPARAM parameter)
{
    auto &search = *reinterpret_cast<Search *>(parameter);
    wchar_t text[1024] = {};
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(child, WM_GETTEXT, std::size(text), LPARAM(text), SMTO_ABORTIFHUNG, 5000, &length) &&
        search.text == std::wstring_view(text, length))
        search.found = child;
    return search.found == nullptr;
}

// A visible top-level window titled `text`, or holding a control that reads `text`.
BOOL CALLBACK findWindow(HWND window, LPARAM parameter)
{
    auto &search = *reinterpret_cast<Search *>(parameter);
    if (!IsWindowVisible(window))
        return TRUE;
    Search inside{search.text};
    findChildText(window, reinterpret_cast<LPARAM>(&inside));
    if (!inside.found)
        EnumChildWindows(window, findChildText, reinterpret_cast<LPARAM>(&inside));
    if (inside.found)
        search.found = window;
    return search.found == nullptr;
}

BOOL CALLBACK printButton(HWND child, LPARAM)
{
    wchar_t className[16] = {};
    GetClassNameW(child, className, int(std::size(className)));
    if (std::wstring_view(className) == L"Button" && IsWindowEnabled(child))
        printLine(L"button", std::to_wstring(GetDlgCtrlID(child)));
    return TRUE;
}

// Prints the enabled buttons of the window that `text` names and presses the one with the control id given.
int pressButton(const wchar_t *text, const wchar_t *id)
{
    Search search{text};
    EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return fail("no such window");
    EnumChildWindows(search.found, printButton, 0);
    HWND button = GetDlgItem(search.found, _wtoi(id));
    if (!button || !IsWindowEnabled(button))
        return fail("no such button, or not enabled");
    PostMessageW(button, BM_CLICK, 0, 0);
    return 0;
}

// Runs a command line as it is given, as a batch file would, and ends with its exit code: arguments such as
// the uninstaller's "_?=C:\\Program Files\\..." must reach it unquoted.
int runCommandLine(const wchar_t *commandLine)
{
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return fail("the command does not start");
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}

// Whether a window of the class `name` exists, as the installer's and the uninstaller's check finds it:
// exit code 0 if so, 1 if not.
int findWindowOfClass(const wchar_t *name) { return FindWindowW(name, nullptr) ? 0 : 1; }

} // namespace

int wmain(int argc, wchar_t **argv)
{
    std::wstring_view command = argc >= 3 ? argv[1] : L"";
    if (command == L"shortcut" && argc == 3)
        return printShortcut(argv[2]);
    if (command == L"version" && argc == 3)
        return printVersion(argv[2]);
    if (command == L"run" && argc == 3)
        return runCommandLine(argv[2]);
    if (command == L"press" && argc == 4)
        return pressButton(argv[2], argv[3]);
    if (command == L"window-of-class" && argc == 3)
        return findWindowOfClass(argv[2]);
    std::fputs("usage: installed-facts shortcut FILE.lnk | version FILE.exe | press TITLE-OR-TEXT BUTTON-ID | run "
               "COMMAND-LINE | window-of-class CLASS\n",
               stderr);
    return 2;
}
