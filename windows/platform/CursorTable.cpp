/*
 * Keeps one process-wide map from number to cursor handle, which registerCursor() fills and
 * cursorFor() reads.
 */
#include "windows/platform/CursorTable.h"

#include <map>

namespace {
class CursorTable {
public:
    ~CursorTable()
    {
        for (const auto &[number, cursor] : cursors)
            DestroyCursor(cursor);
    }

    void put(int number, HCURSOR cursor)
    {
        // The entry goes together with its handle, so a null cursor leaves no destroyed one behind
        // for get() or the destructor.
        if (const auto found = cursors.find(number); found != cursors.end()) {
            DestroyCursor(found->second);
            cursors.erase(found);
        }
        if (cursor)
            cursors[number] = cursor;
    }

    HCURSOR get(int number) const
    {
        const auto found = cursors.find(number);
        // The arrow is a shared system cursor and stays out of the map, so the destructor does not
        // destroy it.
        return found != cursors.end() ? found->second : LoadCursorW(nullptr, IDC_ARROW);
    }

private:
    std::map<int, HCURSOR> cursors;
};

CursorTable &table()
{
    static CursorTable cursors;
    return cursors;
}
} // namespace

void registerCursor(int number, HCURSOR cursor) { table().put(number, cursor); }

HCURSOR cursorFor(int number) { return table().get(number); }
