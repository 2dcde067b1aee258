#pragma once

#include <QPushButton>

// The preview button. Its caption is a character of a symbol font: "4" in Webdings is the play
// triangle. Where the font is not installed, another font would show the bare character, so the
// button draws a solid right-pointing triangle instead.
class PlayButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasItsFont() const;
    QPoint pressShift() const;
    void paintTriangle(QPainter &painter) const;
};
