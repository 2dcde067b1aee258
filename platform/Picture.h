#pragma once

#include <QPixmap>
#include <QString>

// Reads a picture file with the reader its extension names. Throws AppError with the message the user
// sees when the file cannot be opened or read, or when its header claims more than 4096 pixels either way.
QPixmap loadPicture(const QString &fileName);
