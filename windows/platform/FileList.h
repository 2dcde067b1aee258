#pragma once

#include <string>
#include <vector>

// The names of the ordinary files of one folder that match a mask, like a file list box that is never
// shown. Pointing it at a folder makes that folder the process's current directory.
class FileList {
public:
    // mask: patterns separated by ";", matched without regard to letter case.
    explicit FileList(std::u16string mask) : mask(std::move(mask)) {}

    // `folder` ends in a separator.
    void setDirectory(const std::u16string &folder);
    // Lists a folder without making it the current directory; a missing folder lists nothing.
    void readDirectory(const std::u16string &folder);
    // Sorted ascending by the user's collation, letter case ignored; names as the file system spells them.
    const std::vector<std::u16string> &items() const { return names; }

private:
    std::u16string mask;
    std::vector<std::u16string> names;
};
