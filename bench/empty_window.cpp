// The baseline: an empty Qt Widgets window, built and measured the same way as the timer.
#include "BenchSupport.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    if (argc < 2 || !runCommonMode(QString::fromLocal8Bit(argv[1]), &window))
        return 2;
    window.show();
    return application.exec();
}
