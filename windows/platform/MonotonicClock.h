#pragma once

#include <cstdint>

// Milliseconds on the system's performance counter: monotonic, unaffected by changes of the clock time, and
// finer than the 15.6 ms grain of the tick count.
int64_t monotonicMilliseconds();
