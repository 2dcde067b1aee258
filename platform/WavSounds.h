#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One WAV file offered as an alarm: the name the list shows, and the sound name that plays it.
struct WavSound {
    QString name;
    QString soundName;

    bool operator==(const WavSound &) const = default;
};

// The user's own alarm sounds: $XDG_DATA_HOME/orvandel-timer/sounds, ~/.local/share/… by default. Users
// can fill it without root, and removing the package leaves it alone.
QString userSoundFolder();

// The program folder's files first, played by bare name from the current directory, which is that folder;
// then the user folder's, by absolute path. A name in both is listed once, in the program folder's place,
// and plays the user's file.
QList<WavSound> mergeWavSounds(const QStringList &programFolderNames, const QString &userFolder,
                               const QStringList &userFolderNames);
