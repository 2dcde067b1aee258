#include "platform/WavSounds.h"

#include <QDir>
#include <QStandardPaths>

QString userSoundFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/orvandel-timer/sounds");
}

QList<WavSound> mergeWavSounds(const QStringList &programFolderNames, const QString &userFolder,
                               const QStringList &userFolderNames)
{
    QList<WavSound> sounds;
    for (const QString &name : programFolderNames)
        sounds.append({name, name});
    const QDir folder(userFolder);
    for (const QString &name : userFolderNames) {
        const QString path = folder.absoluteFilePath(name);
        const qsizetype listed = programFolderNames.indexOf(name);
        if (listed >= 0)
            sounds[listed].soundName = path;
        else
            sounds.append({name, path});
    }
    return sounds;
}
