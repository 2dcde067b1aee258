// The Linux tick floor: the least Qt program that does a tick's work. An undecorated window of the countdown
// window's outer size, centred, whose title and one label (where the countdown window has its headline) show
// the count from the first paint on, changed once a second. S starts the count, as it starts the countdown;
// the "counting" mode starts it once the window is painted. Built and measured the same way as the timer.
#include "BenchSupport.h"
#include "platform/QtText.h"
#include "rules/Countdown.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {
// The countdown window on a 96 dpi screen: its client area and the frame it draws round it.
constexpr QSize OuterSize(421, 235);
constexpr QRect HeadlinePlace(29, 42, 343, 25);

class FloorWindow : public QWidget {
public:
    FloorWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), text(this)
    {
        setFixedSize(OuterSize);
        move(screen()->geometry().center() - rect().center());
        text.setGeometry(HeadlinePlace);
        showCount();
        timer.setInterval(countdown::TickInterval);
        connect(&timer, &QTimer::timeout, this, [this] {
            secondsLeft = countdown::afterTick(secondsLeft);
            showCount();
        });
    }

    void startCounting() { timer.start(); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_S)
            startCounting();
    }

private:
    // The headline from the first paint on, as the countdown window shows it.
    void showCount()
    {
        const std::u16string name = countdown::countName(secondsLeft);
        setWindowTitle(toQString(countdown::windowTitle(name)));
        text.setText(toQString(countdown::headline(name)));
    }

    QLabel text;
    QTimer timer;
    int32_t secondsLeft = 359999;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    FloorWindow window;
    const QString mode = QString::fromLocal8Bit(argc < 2 ? "" : argv[1]);
    if (mode == u"counting")
        afterNextPaint(&window, [&window] {
            report("painted", monotonicNanoseconds());
            window.startCounting();
        });
    else if (!runCommonMode(mode, &window))
        return 2;
    window.show();
    return application.exec();
}
