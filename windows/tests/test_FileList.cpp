#include "WinTest.h"
#include "windows/platform/FileList.h"
#include "windows/platform/WideText.h"

#include <windows.h>

#include <filesystem>

namespace {
// A fresh folder of the test's own under the temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        wchar_t name[MAX_PATH];
        GetTempFileNameW(temp, L"ofl", 0, name);
        DeleteFileW(name);
        CreateDirectoryW(name, nullptr);
        path = fromWide(name) + u"\\";
    }
    ~ScratchFolder()
    {
        // Read-only files would stay behind.
        for (const std::u16string &name : created)
            SetFileAttributesW(toWide(path + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        std::error_code ignored;
        std::filesystem::remove_all(toWide(path), ignored);
    }

    void file(const std::u16string &name, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
    {
        HANDLE file = CreateFileW(toWide(path + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        CHECK(file != INVALID_HANDLE_VALUE);
        CloseHandle(file);
        CHECK(SetFileAttributesW(toWide(path + name).c_str(), attributes));
        created.push_back(name);
    }
    void folder(const std::u16string &name) { CHECK(CreateDirectoryW(toWide(path + name).c_str(), nullptr)); }

    std::u16string path;

private:
    std::vector<std::u16string> created;
};

std::u16string currentDirectory()
{
    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, folder);
    return fromWide(folder);
}

using Names = std::vector<std::u16string>;
} // namespace

// Ordinary files matching the mask in any letter case, read-only ones included; no folders, hidden or
// system files, nothing that matches only by its short name. Sorted as the user's collation orders names,
// letter case ignored, each name as the file system spells it.
TEST(listsMatchingOrdinaryFilesInCollationOrder)
{
    ScratchFolder folder;
    for (const char16_t *name : {u"B.wav", u"c.wav", u"a.WAV", u"ä.wav", u"_z.wav", u"notes.txt", u"x.wavx"})
        folder.file(name);
    folder.file(u"y.wav", FILE_ATTRIBUTE_READONLY);
    folder.file(u"archived.wav", FILE_ATTRIBUTE_ARCHIVE);
    folder.file(u"hidden.wav", FILE_ATTRIBUTE_HIDDEN);
    folder.file(u"system.wav", FILE_ATTRIBUTE_SYSTEM);
    folder.folder(u"d.wav");

    FileList list(u"*.wav");
    list.readDirectory(folder.path);
    CHECK_EQ(list.items(), (Names{u"_z.wav", u"a.WAV", u"ä.wav", u"archived.wav", u"B.wav", u"c.wav", u"y.wav"}));
}

TEST(patternsSeparatedBySemicolons)
{
    ScratchFolder folder;
    for (const char16_t *name : {u"b.mid", u"a.wav", u"c.txt"})
        folder.file(name);
    FileList list(u"*.wav;;*.MID");
    list.readDirectory(folder.path);
    CHECK_EQ(list.items(), (Names{u"a.wav", u"b.mid"}));
}

TEST(pointingAtAFolderMakesItTheCurrentDirectory)
{
    ScratchFolder folder;
    folder.file(u"one.wav");
    const std::u16string before = currentDirectory();
    FileList list(u"*.wav");
    list.setDirectory(folder.path);
    CHECK_EQ(currentDirectory() + u"\\", folder.path);
    CHECK_EQ(list.items(), Names{u"one.wav"});
    SetCurrentDirectoryW(toWide(before).c_str());
}

TEST(missingFolderListsNothing)
{
    FileList list(u"*.wav");
    ScratchFolder folder;
    folder.file(u"one.wav");
    list.readDirectory(folder.path);
    list.readDirectory(folder.path + u"missing\\");
    CHECK(list.items().empty());
    list.readDirectory(u"");
    CHECK(list.items().empty());
}

int main() { return runAll(); }
