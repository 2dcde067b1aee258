#include "platform/FileList.h"

#include "platform/FileNames.h"
#include "platform/QtText.h"
#include "rules/Wildcard.h"

#include <QCollator>
#include <QDir>
#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {
// Sorted by collation keys made once per name: a folder of ten thousand sounds sorts in milliseconds. The
// keys are made from case-folded names because in the C locale the collator's keys ignore its case setting.
// No collator for fewer than two names: it loads the locale's collation from ICU, in Japanese about 2 MiB.
void sortByCollation(QStringList &names)
{
    if (names.size() < 2)
        return;
    QCollator collation;
    collation.setCaseSensitivity(Qt::CaseInsensitive);
    QList<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(names.size());
    for (const QString &name : std::as_const(names))
        keyed.append({collation.sortKey(name.toCaseFolded()), name});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    names.clear();
    for (const auto &[key, name] : std::as_const(keyed))
        names.append(name);
}

char16_t foldCase(char16_t c) { return QChar(c).toCaseFolded().unicode(); }

struct FolderCloser {
    void operator()(DIR *folder) const { closedir(folder); }
};

// An ordinary file, or a link to one; not a folder, device, pipe, socket or broken link.
bool isOrdinaryFile(DIR *folder, const dirent &entry)
{
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status;
    return fstatat(dirfd(folder), entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}
} // namespace

FileList::FileList(const QString &mask) : mask(mask) {}

void FileList::setDirectory(const QString &folder)
{
    QDir::setCurrent(folder);
    readDirectory(folder);
}

void FileList::readDirectory(const QString &folder)
{
    names.clear();
    // Hidden and special files (devices, sockets, broken links) stay out, as do folders. The names are read
    // by their bytes, since Qt's listing leaves out those that are no UTF-8, and the mask is matched here
    // rather than by QDir, whose name filters compile a regular expression engine into every start-up.
    const std::unique_ptr<DIR, FolderCloser> entries(opendir(fileNameBytes(folder).constData()));
    if (!entries)
        return;
    while (const dirent *entry = readdir(entries.get())) {
        if (entry->d_name[0] == '.')
            continue;
        const QString name = fileNameFromBytes(entry->d_name);
        if (matchesMask(toView(name), toView(mask), foldCase) && isOrdinaryFile(entries.get(), *entry))
            names.append(name);
    }
    sortByCollation(names);
}
