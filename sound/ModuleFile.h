#pragma once

#include <QString>

// Why the file at `path` cannot be handed to the dynamic loader without harm, or an empty string when it
// can. It must be a regular file: the loader would wait for ever on a FIFO in its place. And it must be a
// whole shared object of this machine's kind: the loader maps a truncated file all the same, and the
// first touch of its missing pages kills the program with SIGBUS, so every segment and the section
// headers, which lie at the end, must lie within the file.
QString moduleFileProblem(const QString &path);
