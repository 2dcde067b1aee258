#pragma once

#include "rules/forms/FormTable.h"

#include <QTest>

class QWidget;

// Checks of what a window shows against its form data, at 96 dpi, in Qt Test's checks: a failure ends the
// check and fails the running test.

// The window's name, caption, font and frame; the size of a fixed frame.
void checkWindowAgainstTable(const QWidget *form, const forms::FormTable &table);

// One object: its parent (`client` for objects of the client area), place, size, text, font and colour. Labels
// that size themselves keep their left and top edges and take the size of their text, wrapping ones their width.
void checkObjectAgainstRow(const QWidget *form, const QWidget *client, const forms::FormTable &table,
                           const forms::FormRow &row);

// Tab goes from each tab stop to the next in the order the form data numbers them, and round; the window must
// be active.
void checkTabOrderAgainstTable(const QWidget *form, const forms::FormTable &table);

// One row of test data per object of `table`, named after it, with its index in the column "index".
void addRowPerObject(const forms::FormTable &table);
