/*
 * Answers questions about a form's rows by walking them in order.
 */
#include "rules/forms/FormTable.h"

#include <algorithm>
#include <stdexcept>

namespace forms {

const FormRow &rowNamed(const FormTable &table, std::u16string_view name)
{
    const auto found =
        std::find_if(table.items.begin(), table.items.end(), [name](const FormRow &row) { return row.name == name; });
    // The first of several rows with the same name wins.
    if (found == table.items.end())
        throw std::logic_error("no such object in the form data");
    return *found;
}

Extent extentOfVisibleObjects(const FormTable &table)
{
    Extent extent = {0, 0};
    for (const FormRow &row : table.items) {
        // Starting from 0 by 0, the main form comes to 415 by 199: the band's width, and the
        // buttons' bottom at 176 + 23.
        if (!row.visible || !row.parent.empty())
            continue;
        extent.width = std::max(extent.width, row.left + row.width);
        extent.height = std::max(extent.height, row.top + row.height);
    }
    return extent;
}

} // namespace forms
