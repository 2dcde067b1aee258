#include "windows/platform/FileStart.h"

#include "windows/platform/WideText.h"

#include <windows.h>

#include <algorithm>

namespace {
// The path in its extended form ("\\?\C:\..."), which the file functions take beyond 260 characters; a
// relative one made whole against the current directory first, as the plain form would be.
std::wstring extendedPath(std::u16string_view path)
{
    const std::wstring plain = toWide(path);
    std::wstring full(GetFullPathNameW(plain.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(plain.c_str(), DWORD(full.size()), full.data(), nullptr));
    if (full.empty() || full.starts_with(LR"(\\?\)"))
        return full;
    if (full.starts_with(LR"(\\)"))
        return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

// Closes the handle whatever way the reading ends.
struct ReadHandle {
    HANDLE handle;
    ~ReadHandle()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};
} // namespace

std::optional<std::vector<std::uint8_t>> readFileStart(std::u16string_view path, std::size_t most)
{
    const std::wstring widePath = extendedPath(path);
    // Others may go on writing or delete it meanwhile: what was read is checked before it is used.
    const ReadHandle file{CreateFileW(widePath.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
    LARGE_INTEGER size;
    // A device or a pipe could keep the reading waiting.
    if (file.handle == INVALID_HANDLE_VALUE || GetFileType(file.handle) != FILE_TYPE_DISK ||
        !GetFileSizeEx(file.handle, &size))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(std::min<std::uint64_t>(std::uint64_t(size.QuadPart), most));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        const DWORD wanted = DWORD(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (!ReadFile(file.handle, bytes.data() + done, wanted, &read, nullptr))
            return std::nullopt;
        if (read == 0)
            break;
        done += read;
    }
    // A file cut short since its size was asked.
    bytes.resize(done);
    return bytes;
}
