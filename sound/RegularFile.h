#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A descriptor for reading `path` (its name's bytes as fileNameBytes gives them), opened without blocking
// and kept only when the path is a regular file, so that a pipe or device named like the picture, a sound or
// a theme file cannot hang the start or the sound thread, also when it is swapped in after a look at the
// name; -1 otherwise.
int openRegularFile(const QString &path);

// The first `most` bytes of the regular file at `path` (all of a shorter one); nothing for anything that is
// no regular file, and when it cannot be read.
std::optional<QByteArray> readRegularFileStart(const QString &path, qint64 most);

// The whole content of the regular file at `path` when it holds at most `limit` bytes; nothing for a
// larger file, for anything that is no regular file, and when it cannot be read.
std::optional<QByteArray> readSmallRegularFile(const QString &path, qint64 limit);
