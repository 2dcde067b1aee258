#include "controls/PlayButton.h"

#include <QFontInfo>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
// Half the height of the triangle's left edge. The triangle is that plus one pixel wide and twice that
// plus one high, about the size of the symbol in the button's 12-pixel font.
constexpr int HalfHeight = 4;
constexpr QSize TriangleSize(HalfHeight + 1, 2 * HalfHeight + 1);
} // namespace

void PlayButton::paintEvent(QPaintEvent *event)
{
    if (hasItsFont()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    paintTriangle(painter);
}

bool PlayButton::hasItsFont() const
{
    return QFontInfo(font()).family().compare(font().family(), Qt::CaseInsensitive) == 0;
}

QPoint PlayButton::pressShift() const
{
    if (!isDown())
        return {};
    return {style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, this),
            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, nullptr, this)};
}

void PlayButton::paintTriangle(QPainter &painter) const
{
    const QSize room = size() - TriangleSize;
    const QPoint corner = QPoint(room.width() / 2, room.height() / 2) + pressShift();
    painter.setPen(palette().color(QPalette::ButtonText));
    // Column by column, each one pixel shorter at both ends: a solid triangle with crisp edges.
    for (int column = 0; column <= HalfHeight; ++column)
        painter.drawLine(corner + QPoint(column, column), corner + QPoint(column, 2 * HalfHeight - column));
}
