#pragma once

#include <QCursor>
#include <QString>
#include <optional>

// Builds a monochrome cursor from a drawing in a text file (usually a resource). Lines that are empty
// or start with '#' are skipped; the first other line reads "hotspot <column> <row>", and every line
// after it is one row of pixels: 'B' black, 'W' white, '.' transparent, all rows equally long.
// Nothing comes back when the file is missing or is not such a drawing.
std::optional<QCursor> loadCursorDrawing(const QString &path);
