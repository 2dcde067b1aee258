/*
 * Turns a text drawing into a cursor: the first meaningful line gives the hot spot, the rest are
 * rows of pixels. readDrawing checks the whole drawing first, since bitmapOf relies on rows that
 * are not empty and are equally long. The two bitmaps of the cursor come from the same rows, and a
 * drawing that fails a check gives no cursor.
 */
#include "platform/CursorDrawing.h"

#include <QBitmap>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTextStream>
#include <algorithm>

namespace {
// B is black, W is white and a dot is transparent: W is set in the mask but not in the bitmap, a
// dot in neither.
const QString PixelInks = QStringLiteral("BW.");

struct Drawing {
    QPoint hotSpot;
    QStringList rows;
};

QStringList meaningfulLines(QFile &file)
{
    QStringList lines;
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        // A line of spaces is not empty and is kept, so it later fails as a pixel row. A # marks a
        // comment only as the very first character.
        if (!line.isEmpty() && !line.startsWith(u'#'))
            lines.append(line);
    }
    return lines;
}

std::optional<QPoint> readHotSpot(const QString &line)
{
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.size() != 3 || words[0] != QStringLiteral("hotspot"))
        return std::nullopt;
    bool columnRead = false;
    bool rowRead = false;
    // The column comes before the row: "hotspot 5 0" is the sixth pixel of the top row.
    const QPoint hotSpot(words[1].toInt(&columnRead), words[2].toInt(&rowRead));
    if (!columnRead || !rowRead)
        return std::nullopt;
    return hotSpot;
}

bool isPixelRows(const QStringList &rows)
{
    if (rows.isEmpty() || rows.first().isEmpty())
        return false;
    return std::all_of(rows.begin(), rows.end(), [&](const QString &row) {
        return row.size() == rows.first().size() &&
               std::all_of(row.begin(), row.end(), [](QChar pixel) { return PixelInks.contains(pixel); });
    });
}

std::optional<Drawing> readDrawing(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QStringList lines = meaningfulLines(file);
    if (lines.isEmpty())
        return std::nullopt;
    // takeFirst also removes the line, so that only pixel rows remain for the checks below.
    const std::optional<QPoint> hotSpot = readHotSpot(lines.takeFirst());
    if (!hotSpot || !isPixelRows(lines))
        return std::nullopt;
    // The hot spot must lie on the drawing: with 32 columns, column 31 is accepted and 32 refused.
    if (!QRect(0, 0, lines.first().size(), lines.size()).contains(*hotSpot))
        return std::nullopt;
    return Drawing{*hotSpot, lines};
}

// A 1-bit picture of the drawing with the pixels drawn in one of `inks` set.
QBitmap bitmapOf(const QStringList &rows, const QString &inks)
{
    QImage image(rows.first().size(), rows.size(), QImage::Format_MonoLSB);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // A new QImage has undefined pixels, and the loop below sets only the ones it finds.
    image.fill(0);
    for (int y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < rows[y].size(); ++x) {
            if (inks.contains(rows[y][x]))
                image.setPixel(x, y, 1);
        }
    }
    return QBitmap::fromImage(image);
}
} // namespace

std::optional<QCursor> loadCursorDrawing(const QString &path)
{
    const std::optional<Drawing> drawing = readDrawing(path);
    if (!drawing)
        return std::nullopt;
    // Qt's cursor bitmap marks the black pixels; its mask marks every pixel that is drawn at all.
    return QCursor(bitmapOf(drawing->rows, QStringLiteral("B")), bitmapOf(drawing->rows, QStringLiteral("BW")),
                   drawing->hotSpot.x(), drawing->hotSpot.y());
}
