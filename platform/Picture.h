#pragma once

#include <QPixmap>
#include <QString>

// Reads a picture file with the reader its extension names. Throws AppError with the message the user
// sees when the file cannot be opened or read.
QPixmap loadPicture(const QString &fileName);
