#pragma once

#include "rules/HotTracking.h"

#include <QColor>
#include <QLabel>

// A label that behaves like a link. It shows the program's hand cursor, changes its text colour while
// the pointer is over it and while it is pressed (hot tracking, the shared rule of rules/HotTracking.h),
// reports a click when a left press on it is released over it, and can hand its caption to the desktop to
// be opened at every press.
class TURLLabel : public QLabel, private linklabel::TrackedLabel {
    Q_OBJECT
    // The number of the program's cursor shown over the label (not QWidget's own cursor property).
    Q_PROPERTY(int Cursor READ cursorNumber WRITE setCursorNumber)
    Q_PROPERTY(bool Executable READ isExecutable WRITE setExecutable)
    Q_PROPERTY(bool HotTrack READ hotTrack WRITE setHotTrack)
    Q_PROPERTY(QColor HotColor READ hotColor WRITE setHotColor)
    Q_PROPERTY(QColor PushedColor READ pushedColor WRITE setPushedColor)
public:
    static constexpr int HandCursorNumber = 32761;

    explicit TURLLabel(QWidget *parent = nullptr);

    int cursorNumber() const { return settings.cursorNumber; }
    void setCursorNumber(int number);
    bool isExecutable() const { return settings.executable; }
    void setExecutable(bool on) { settings.executable = on; }
    bool hotTrack() const override { return settings.hotTrack; }
    void setHotTrack(bool on);
    QColor hotColor() const { return settings.hotColor; }
    void setHotColor(const QColor &color);
    QColor pushedColor() const { return settings.pushedColor; }
    void setPushedColor(const QColor &color);

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    template <typename T> void changeSetting(T &setting, const T &value);
    bool pointerIsOver() const override;
    void saveFontColour() override { savedColor = fontColor(); }
    void showFontColour(linklabel::Shade shade) override;
    void requestRepaint() override { update(); }
    QColor fontColor() const;
    void showFontColor(const QColor &color);

    struct Settings {
        int cursorNumber = HandCursorNumber;
        bool executable = false;
        bool hotTrack = true;
        QColor hotColor = Qt::cyan;
        QColor pushedColor = Qt::red;
    } settings;
    // The text colour from before the pointer came over the label; it comes back when the pointer goes.
    QColor savedColor = Qt::black;
    linklabel::HotTracking tracking{*this};
    bool leftPressed = false;
};
