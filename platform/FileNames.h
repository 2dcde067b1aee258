#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names as the file system holds them, bytes, and as the program holds them, text. A name that is no
// UTF-8 (Latin-1, a cut sequence) keeps each byte that begins no valid sequence as a code unit of its own,
// U+DC80 to U+DCFF, which no text of letters holds alone; so the text opens the file it was read from, and
// a name that is UTF-8 is its text as Qt reads it.
QString fileNameFromBytes(QByteArrayView bytes);
QByteArray fileNameBytes(QStringView name);

// The text to show for such a name, as a file manager shows it: each kept byte is a replacement character.
QString shownFileName(QStringView name);
