#include "sound/SoundTheme.h"

#include "platform/XdgFolders.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString ThemeName = QStringLiteral("freedesktop");
const QStringList SoundExtensions = {QStringLiteral(".oga"), QStringLiteral(".ogg"), QStringLiteral(".wav")};

// The theme's sound folders under one data folder, those of the stereo output profile first.
QStringList themeFoldersIn(const QString &dataFolder)
{
    const QString themeFolder = dataFolder + QStringLiteral("/sounds/") + ThemeName;
    QSettings index(themeFolder + QStringLiteral("/index.theme"), QSettings::IniFormat);
    QStringList stereo, others;
    for (const QString &folder : index.value(QStringLiteral("Sound Theme/Directories")).toStringList()) {
        const QString profile = index.value(folder + QStringLiteral("/OutputProfile")).toString();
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
