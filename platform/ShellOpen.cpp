/*
 * Turns a name into a URL and hands it to one replaceable opener shared by the whole program.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QDir>

namespace {
UrlOpener &urlOpener()
{
    static UrlOpener opener = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    return opener;
}
} // namespace

void shellOpen(const QString &name)
{
    // AssumeLocalFile makes a name without a scheme a file URL even where no such file exists.
    urlOpener()(QUrl::fromUserInput(name, QDir::currentPath(), QUrl::AssumeLocalFile));
}

void installUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }
