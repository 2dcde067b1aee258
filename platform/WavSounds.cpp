#include "platform/WavSounds.h"

#include "platform/XdgFolders.h"

#include <QDir>

QString userSoundFolder() { return xdgDataHome() + QStringLiteral("/orvandel-timer/sounds"); }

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
