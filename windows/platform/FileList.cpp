#include "windows/platform/FileList.h"

#include "rules/Wildcard.h"
#include "windows/platform/AppError.h"
#include "windows/platform/WideText.h"

#include <windows.h>

#include <algorithm>

namespace {
// The mask is matched here, one code unit at a time, rather than by FindFirstFile: Windows also matches
// a pattern against a file's 8.3 short name, which would let "x.wavx" (short name X~1.WAV) through.
char16_t foldCase(char16_t character)
{
    wchar_t folded = wchar_t(character);
    CharUpperBuffW(&folded, 1);
    return char16_t(folded);
}

// The system's own words for an error code, in the user's language.
std::u16string systemMessage(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::u16string message = fromWide(std::wstring_view(text, length));
    LocalFree(text);
    // The system ends its messages with a line break.
    while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r'))
        message.pop_back();
    return message;
}

// Folders, hidden and system files stay out; read-only and archived files count.
bool isListedKind(const WIN32_FIND_DATAW &entry)
{
    return !(entry.dwFileAttributes &
             (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE));
}

// The order of the system's sorted lists: the user's collation, letter case ignored; names that compare
// equal keep the order in which the folder gave them.
void sortByCollation(std::vector<std::u16string> &names)
{
    std::stable_sort(names.begin(), names.end(), [](const std::u16string &a, const std::u16string &b) {
        return CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<LPCWCH>(a.data()),
                               int(a.size()), reinterpret_cast<LPCWCH>(b.data()), int(b.size()), nullptr, nullptr,
                               0) == CSTR_LESS_THAN;
    });
}
} // namespace

void FileList::setDirectory(const std::u16string &folder)
{
    if (!SetCurrentDirectoryW(toWide(folder).c_str()))
        throw AppError(systemMessage(GetLastError()));
    readDirectory(folder);
}

void FileList::readDirectory(const std::u16string &folder)
{
    names.clear();
    if (folder.empty())
        return;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileExW(toWide(folder + u"*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::u16string name = fromWide(entry.cFileName);
        if (isListedKind(entry) && matchesMask(name, mask, foldCase))
            names.push_back(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    sortByCollation(names);
}
