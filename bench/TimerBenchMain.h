#pragma once

#include <QStringList>
#include <functional>

// Starts the timer as the program does, then lets `chooseMode` set up the measurement the command line
// asks for before the message loop runs; returns 2 when it knows no such mode.
int runTimerBenchmark(int argc, char **argv, const std::function<bool(const QStringList &)> &chooseMode);
