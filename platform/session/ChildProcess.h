#pragma once

#include <chrono>
#include <sys/types.h>

// What the checks before Qt's start share: each asks a server in a child process, since the client library
// would wait for an answer without end, and gives up on the child at a deadline.
namespace childprocess {

using Clock = std::chrono::steady_clock;

// Waits until `fd` can be read or the deadline passes; false on the deadline.
bool waitForInput(int fd, Clock::time_point deadline);

// Reaps `child`: its exit code, or `otherwise` when a signal ended it.
int waitForExit(pid_t child, int otherwise);

} // namespace childprocess
