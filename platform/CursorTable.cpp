/*
 * Keeps optional cursors in one table shared by registration and lookup.
 */
#include "platform/CursorTable.h"

#include <QHash>

namespace {
QHash<int, QCursor> &cursorTable()
{
    // Built at first use, so no cursor exists before then.
    static QHash<int, QCursor> table;
    return table;
}
} // namespace

void registerCursor(int number, std::optional<QCursor> cursor)
{
    if (cursor)
        cursorTable().insert(number, *cursor);
    else
        cursorTable().remove(number);
}

QCursor cursorFor(int number) { return cursorTable().value(number, QCursor(Qt::ArrowCursor)); }
