#include "platform/XdgFolders.h"

#include <QDir>

namespace {
bool isAbsolute(const QString &path) { return path.startsWith(u'/'); }
} // namespace

QString xdgFolder(const char *variable)
{
    const QString folder = qEnvironmentVariable(variable);
    return isAbsolute(folder) ? folder : QString();
}

QString xdgDataHome()
{
    const QString home = xdgFolder("XDG_DATA_HOME");
    return home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : home;
}

QStringList xdgDataDirs()
{
    QStringList folders = qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts);
    folders.removeIf([](const QString &folder) { return !isAbsolute(folder); });
    return folders.isEmpty() ? QStringList{QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")} : folders;
}
