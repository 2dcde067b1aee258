#pragma once

#include <QPixmap>
#include <QString>

// Reads a picture file with the reader its extension names, the Windows bitmap reader for ".bmp", and
// returns the part the 32 x 32 picture box shows, its top-left corner. Throws AppError with the message the
// user sees when the file cannot be opened, its extension names no reader, or it is no readable bitmap.
// A name that begins with ":" is one of the program's own resources, as everywhere in Qt; any other is
// opened only when it is a regular file.
QPixmap loadPicture(const QString &fileName);
