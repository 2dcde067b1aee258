#pragma once

#include <QString>
#include <QStringList>

// The names of the ordinary files of one folder that match a mask, like a file list box that is never
// shown. Pointing it at a folder makes that folder the process's current directory.
class FileList {
public:
    // mask: patterns separated by ";", matched without regard to letter case.
    explicit FileList(const QString &mask);

    void setDirectory(const QString &folder);
    // Lists a folder without making it the current directory; a missing folder lists nothing.
    void readDirectory(const QString &folder);
    // Sorted ascending by the user's collation, letter case ignored; names as the file system spells them,
    // by fileNameFromBytes.
    const QStringList &items() const { return names; }

private:
    QString mask;
    QStringList names;
};
