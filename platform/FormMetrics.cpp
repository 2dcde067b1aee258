#include "platform/FormMetrics.h"

#include "platform/Fonts.h"

#include <QFontInfo>
#include <QLabel>
#include <cmath>

namespace {
constexpr int ReferenceFontPixels = 12;

// Left and top stay; a wrapping label keeps its width and grows downwards.
void fitToText(QLabel *label)
{
    if (label->wordWrap())
        label->resize(label->width(), std::max(label->height(), label->heightForWidth(label->width())));
    else
        label->resize(label->sizeHint());
}

QRect scaled(const QRect &rect, double factor)
{
    return {int(std::lround(rect.x() * factor)), int(std::lround(rect.y() * factor)),
            int(std::lround(rect.width() * factor)), int(std::lround(rect.height() * factor))};
}

void scaleGeometry(QWidget *form, double factor)
{
    for (QWidget *child : form->findChildren<QWidget *>())
        child->setGeometry(scaled(child->geometry(), factor));
    const QSize size = scaled(QRect(QPoint(), form->size()), factor).size();
    if (form->minimumSize() == form->maximumSize())
        form->setFixedSize(size);
    else
        form->resize(size);
}
} // namespace

void applyFormMetrics(QWidget *form)
{
    form->setFont(withWindowsProportions(form->font()));
    for (QWidget *child : form->findChildren<QWidget *>()) {
        if (child->testAttribute(Qt::WA_SetFont))
            child->setFont(withWindowsProportions(child->font()));
    }
    const int fontPixels = QFontInfo(form->font()).pixelSize();
    if (fontPixels != ReferenceFontPixels)
        scaleGeometry(form, double(fontPixels) / ReferenceFontPixels);
    for (QLabel *label : form->findChildren<QLabel *>()) {
        if (label->property("AutoSize").toBool())
            fitToText(label);
    }
}
