#include "TimerBenchMain.h"

#include "app/Program.h"

#include <QApplication>

int runTimerBenchmark(int argc, char **argv, const std::function<bool(const QStringList &)> &chooseMode)
{
    return runProgram(argc, argv, [&chooseMode] { return chooseMode(QApplication::arguments()); });
}
