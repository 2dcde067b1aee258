#include "BenchSupport.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <xcb/xcb.h>

namespace {
// Deletes itself when it has called back: a deleteLater() here would wait for the outer event loop, which
// a long loop of dialog openings never gets back to.
class PaintWatcher : public QObject {
public:
    PaintWatcher(QWidget *window, std::function<void()> then) : then(std::move(then))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The paint and the flush to the window complete before the event loop takes this call.
            QTimer::singleShot(0, [this] {
                const auto call = std::move(then);
                delete this;
                call();
            });
        }
        return false;
    }

private:
    std::function<void()> then;
};

// Reports the first window mapped, as X tells the program, and then leaves the event stream alone.
class MapWatcher : public QAbstractNativeEventFilter {
public:
    MapWatcher() { QCoreApplication::instance()->installNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            report("mapped", monotonicNanoseconds());
            QCoreApplication::instance()->removeNativeEventFilter(this);
        }
        return false;
    }
};
} // namespace

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void report(const char *key, long long value)
{
    std::printf("%s %lld\n", key, value);
    std::fflush(stdout);
}

void afterNextPaint(QWidget *window, std::function<void()> then) { new PaintWatcher(window, std::move(then)); }

bool runCommonMode(const QString &mode, QWidget *window)
{
    if (mode == u"paint") {
        static MapWatcher mapWatcher;
        afterNextPaint(window, [] {
            report("painted", monotonicNanoseconds());
            QApplication::quit();
        });
    } else if (mode == u"idle")
        afterNextPaint(window, [] { report("painted", monotonicNanoseconds()); });
    else
        return false;
    return true;
}
