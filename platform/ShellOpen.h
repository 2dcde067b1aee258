#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Asks the desktop to open a document or address by name, never through a shell command line: a URL
// as it is, any other name as a local file, relative to the current directory. Whether anything opens
// is not examined.
void shellOpen(const QString &name);

// What shellOpen hands the address to; QDesktopServices::openUrl unless tests installed a recorder.
using UrlOpener = std::function<void(const QUrl &)>;
void installUrlOpener(UrlOpener opener);
