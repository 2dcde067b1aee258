#include "platform/WavSounds.h"

#include <QStandardPaths>

QString userSoundFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/orvandel-timer/sounds");
}
