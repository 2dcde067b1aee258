// Reads what the installer left behind as Windows itself sees it, for check_installer.sh: a shortcut's target
// and working folder through the shell's own IShellLinkW, and a program's version from its version record.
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
    printLine(L"version", std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                              std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                              std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
                              std::to_wstring(LOWORD(fixed->dwFileVersionLS)));
    return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    std::wstring_view command = argc == 3 ? argv[1] : L"";
    if (command == L"shortcut")
        return printShortcut(argv[2]);
    if (command == L"version")
        return printVersion(argv[2]);
    std::fputs("usage: installed-facts shortcut FILE.lnk | version FILE.exe\n", stderr);
    return 2;
}
