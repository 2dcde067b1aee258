#pragma once

#include <QStringList>
#include <functional>

// Runs the timer as the program does (runProgram), then lets `chooseMode` set up the measurement the command line
// asks for before the message loop runs; returns 2 when it knows no such mode.
int runTimerBenchmark(int argc, char **argv, const std::function<bool(const QStringList &)> &chooseMode);
