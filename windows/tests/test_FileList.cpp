#include "TestSupport.h"
#include "windows/platform/FileList.h"
#include "windows/platform/WideText.h"

#include <windows.h>

namespace {
// A fresh, empty folder under the temporary folder, removed at the end.
struct TemporaryFolder {
    TemporaryFolder() : path(freshName()) { CreateDirectoryW(toWide(path).c_str(), nullptr); }
    ~TemporaryFolder() { RemoveDirectoryW(toWide(path).c_str()); }

    const std::u16string path;

private:
    static std::u16string freshName()
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        wchar_t name[MAX_PATH];
        GetTempFileNameW(temp, L"ofl", 0, name);
        DeleteFileW(name);
        return fromWide(name) + u"\\";
    }
};

// A folder of the test's own with the files it makes there; the files go first, then the folder.
struct ScratchFolder : TemporaryFolder, FolderFiles {
    ScratchFolder() : FolderFiles(path) {}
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
TEST_CASE("listsMatchingOrdinaryFilesInCollationOrder")
{
    ScratchFolder folder;
    for (const char16_t *name : {u"B.wav", u"c.wav", u"a.WAV", u"ä.wav", u"_z.wav", u"notes.txt", u"x.wavx"})
        folder.file(name);
    folder.file(u"y.wav", FILE_ATTRIBUTE_READONLY);
    folder.file(u"archived.wav", FILE_ATTRIBUTE_ARCHIVE);
    folder.file(u"hidden.wav", FILE_ATTRIBUTE_HIDDEN);
    folder.file(u"system.wav", FILE_ATTRIBUTE_SYSTEM);
    folder.subfolder(u"d.wav");

    FileList list(u"*.wav");
    list.readDirectory(folder.path);
    CHECK_EQ(list.items(), (Names{u"_z.wav", u"a.WAV", u"ä.wav", u"archived.wav", u"B.wav", u"c.wav", u"y.wav"}));
}

TEST_CASE("patternsSeparatedBySemicolons")
{
    ScratchFolder folder;
    for (const char16_t *name : {u"b.mid", u"a.wav", u"c.txt"})
        folder.file(name);
    FileList list(u"*.wav;;*.MID");
    list.readDirectory(folder.path);
    CHECK_EQ(list.items(), (Names{u"a.wav", u"b.mid"}));
}

TEST_CASE("pointingAtAFolderMakesItTheCurrentDirectory")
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

TEST_CASE("missingFolderListsNothing")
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
