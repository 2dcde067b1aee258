#include "MessageBoxLook.h"

namespace messageBoxLook {
namespace {
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb StripGrey = qRgb(240, 240, 240);

bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

} // namespace

std::optional<SeenParts> partsIn(const QImage &picture)
{
    const QMargins frame = FrameGeometry::marginsOf(BoxFrame, 1.0);
    const QRect client = picture.rect().marginsRemoved(frame);
    if (client.isEmpty())
        return std::nullopt;
    SeenParts seen;
    const int x = client.left() + 1;
    int y = client.bottom();
    while (y >= client.top() && picture.pixel(x, y) == StripGrey)
        --y;
    seen.strip = QRect(QPoint(client.left(), y + 1), client.bottomRight());
    while (y >= client.top() && picture.pixel(x, y) == White)
        --y;
    if (y >= client.top() || seen.strip.height() < 30)
        return std::nullopt;
    seen.white = QRect(client.topLeft(), QPoint(client.right(), seen.strip.top() - 1));
    // OK: what is not the strip's grey on the strip's middle row, all of it at the right.
    const int middle = seen.strip.center().y();
    int left = client.right() + 1, right = client.left() - 1;
    for (int column = client.left(); column <= client.right(); ++column)
        if (picture.pixel(column, middle) != StripGrey) {
            left = std::min(left, column);
            right = std::max(right, column);
        }
    int top = middle, bottom = middle;
    while (top > seen.strip.top() && picture.pixel(left + 1, top - 1) != StripGrey)
        --top;
    while (bottom < seen.strip.bottom() && picture.pixel(left + 1, bottom + 1) != StripGrey)
        ++bottom;
    seen.ok = QRect(QPoint(left, top), QPoint(right, bottom)).translated(-client.topLeft());
    seen.strip.translate(-client.topLeft());
    seen.white.translate(-client.topLeft());
    // The text is black; the stop icon red and white.
    seen.textLeft = seen.white.width();
    for (int row = 0; row < seen.white.height(); ++row)
        for (int column = 0; column < seen.white.width(); ++column) {
            const QRgb pixel = picture.pixel(client.left() + column, client.top() + row);
            seen.stopIcon = seen.stopIcon || isRed(pixel);
            if (qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128)
                seen.textLeft = std::min(seen.textLeft, column);
        }
    return seen;
}

bool laidOutAsWindowsDoes(const SeenParts &seen, const QSize &client)
{
    return seen.strip.height() == 49 && seen.strip.bottom() == client.height() - 1 && seen.ok.size() == QSize(88, 26) &&
           seen.ok.right() == client.width() - 1 - 11 && seen.ok.top() == seen.strip.top() + 11;
}

bool paintedAsWindowsDoes(const QImage &picture)
{
    const auto seen = partsIn(picture);
    return seen && laidOutAsWindowsDoes(*seen, picture.size().shrunkBy(FrameGeometry::marginsOf(BoxFrame, 1.0)));
}
} // namespace messageBoxLook
