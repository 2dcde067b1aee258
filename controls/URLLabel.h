#pragma once

#include <QLabel>

// A label that behaves like a link: it reports a click when a left press on it is released over it.
class TURLLabel : public QLabel {
    Q_OBJECT
public:
    explicit TURLLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool leftPressed = false;
};
