#include "platform/FileList.h"

#include <QCollator>
#include <QDir>
#include <algorithm>

FileList::FileList(const QString &mask) : patterns(mask.split(u';', Qt::SkipEmptyParts)) {}

void FileList::setDirectory(const QString &folder)
{
    QDir::setCurrent(folder);
    readDirectory(folder);
}

void FileList::readDirectory(const QString &folder)
{
    // Hidden and special files (devices, sockets, broken links) stay out, as do folders.
    names = QDir(folder).entryList(patterns, QDir::Files, QDir::NoSort);
    QCollator collation;
    collation.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString &a, const QString &b) { return collation.compare(a, b) < 0; });
}
