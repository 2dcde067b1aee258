#include "sound/SoundTheme.h"

#include "platform/XdgFolders.h"
#include "sound/RegularFile.h"

#include <QFileInfo>
#include <QHash>

namespace {
const QString ThemeName = QStringLiteral("freedesktop");
const QStringList SoundExtensions = {QStringLiteral(".oga"), QStringLiteral(".ogg"), QStringLiteral(".wav")};
// A theme's index is a few hundred bytes; anything far larger is no index, and reading it would hold up
// every sound behind it.
constexpr qint64 ThemeIndexLimit = 64 * 1024;

// The keys of an index.theme by section: "Sound Theme" -> "Directories" -> "stereo".
using IniSections = QHash<QString, QHash<QString, QString>>;

IniSections parseIni(const QByteArray &content)
{
    IniSections sections;
    QString section;
    for (const QByteArray &rawLine : content.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = line.mid(1, line.size() - 2).trimmed();
        else if (const qsizetype equals = line.indexOf(u'='); equals > 0 && !line.startsWith(u'#'))
            sections[section].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return sections;
}

// The theme's sound folders under one data folder, those of the stereo output profile first. A missing,
// oversized or unreadable index leaves the folder out.
QStringList themeFoldersIn(const QString &dataFolder)
{
    const QString themeFolder = dataFolder + QStringLiteral("/sounds/") + ThemeName;
    const auto content = readSmallRegularFile(themeFolder + QStringLiteral("/index.theme"), ThemeIndexLimit);
    if (!content)
        return {};
    const IniSections index = parseIni(*content);
    QStringList stereo, others;
    const QString directories = index.value(QStringLiteral("Sound Theme")).value(QStringLiteral("Directories"));
    for (const QString &entry : directories.split(u',', Qt::SkipEmptyParts)) {
        const QString folder = entry.trimmed();
        if (folder.isEmpty())
            continue;
        const QString profile = index.value(folder).value(QStringLiteral("OutputProfile"));
        (profile == QStringLiteral("stereo") ? stereo : others).append(themeFolder + u'/' + folder);
    }
    return stereo + others;
}
} // namespace

SoundTheme::SoundTheme(const QStringList &dataFolders)
{
    for (const QString &dataFolder : dataFolders)
        soundFolders += themeFoldersIn(dataFolder);
}

QString SoundTheme::find(const QString &id) const
{
    for (QString tried = id; !tried.isEmpty(); tried.truncate(qMax(0, int(tried.lastIndexOf(u'-'))))) {
        bool disabled = false;
        const QString file = findExactly(tried, &disabled);
        if (!file.isEmpty() || disabled)
            return file;
    }
    return {};
}

QString SoundTheme::findExactly(const QString &id, bool *disabled) const
{
    for (const QString &folder : soundFolders) {
        const QString base = folder + u'/' + id;
        if (QFileInfo::exists(base + QStringLiteral(".disabled"))) {
            *disabled = true;
            return {};
        }
        for (const QString &extension : SoundExtensions) {
            if (QFileInfo(base + extension).isFile())
                return base + extension;
        }
    }
    return {};
}

QStringList xdgDataFolders() { return QStringList{xdgDataHome()} + xdgDataDirs(); }
