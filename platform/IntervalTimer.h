#pragma once

#include <QObject>
#include <QTimer>

// A timer whose interval is its running flag: 0 means no ticks, any other value ticks that many
// milliseconds apart through the event loop, nested modal loops included.
class IntervalTimer : public QObject {
    Q_OBJECT
public:
    explicit IntervalTimer(QObject *parent = nullptr);

    int interval() const { return currentInterval; }
    // Records the new interval first, then (re)starts; throws when the system gives no timer.
    void setInterval(int milliseconds);

signals:
    void tick();

private:
    QTimer timer;
    int currentInterval = 0;
};
