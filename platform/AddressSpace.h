#pragma once

// Keeps the program's address space small, so that a limit on it (ulimit -v) leaves the sound path room to
// start: every thread made from now on gets a stack of ThreadStackBytes instead of the 8 MiB glibc takes
// from the stack limit, and all threads allocate from one heap. Call it first thing, before any thread.
void keepAddressSpaceSmall();

// Far more than any of the program's threads uses: Qt's X event reader and D-Bus thread, the sound thread
// with its decoders.
inline constexpr unsigned long ThreadStackBytes = 1024 * 1024;
