#include "FormLayoutCheck.h"

#include "TestSupport.h"

#include "windows/platform/WideText.h"
#include "windows/toolkit/Colour.h"
#include "windows/toolkit/Form.h"
#include "windows/toolkit/GraphicControl.h"
#include "windows/toolkit/Label.h"
#include "windows/toolkit/WindowedControl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
using forms::FormRow;

// Object names are plain ASCII.
std::string nameOf(const FormRow &row) { return std::string(row.name.begin(), row.name.end()); }

std::vector<LONG> edges(const RECT &rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

std::vector<LONG> designedEdges(const FormRow &row)
{
    return {row.left, row.top, row.left + row.width, row.top + row.height};
}

HWND parentOf(const Form &form, const FormRow &row)
{
    return row.parent.empty() ? form.handle() : form.object<WindowedControl>(row.parent).handle();
}

const forms::Font &fontOf(const forms::FormTable &table, const FormRow &row)
{
    return row.font ? *row.font : table.font;
}

bool hasStyle(HWND window, DWORD style) { return (GetWindowLongPtrW(window, GWL_STYLE) & style) == style; }

void checkWindow(const Form &form, const forms::FormTable &table)
{
    HWND window = form.handle();
    CHECK_EQ(windowText(window), std::u16string(table.caption));
    RECT client;
    GetClientRect(window, &client);
    const RECT frame = frameOf(window);
    const RECT size = table.outerSize ? RECT{0, 0, frame.right - frame.left, frame.bottom - frame.top} : client;
    CHECK_EQ(edges(size), (std::vector<LONG>{0, 0, table.width, table.height}));
    if (table.placement == forms::Placement::Designed) {
        CHECK_EQ(frame.left, LONG(table.left));
        CHECK_EQ(frame.top, LONG(table.top));
    } else {
        CHECK_EQ(frame.left, LONG((GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2));
        CHECK_EQ(frame.top, LONG((GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2));
    }
    CHECK_EQ(hasStyle(window, WS_CAPTION), table.borderStyle != forms::BorderStyle::None);
    CHECK_EQ(hasStyle(window, WS_THICKFRAME), table.borderStyle == forms::BorderStyle::Sizeable);
    CHECK_EQ(hasStyle(window, WS_SYSMENU), table.borderIcons.systemMenu);
    CHECK_EQ(hasStyle(window, WS_MINIMIZEBOX), table.borderIcons.minimize);
    CHECK_EQ(hasStyle(window, WS_MAXIMIZEBOX), table.borderIcons.maximize);
}

bool checkLabel(const Label &label, const FormRow &row, const forms::Font &font)
{
    bool ok = true;
    const RECT bounds = label.bounds();
    if (!row.autoSize) {
        ok = CHECK_EQ(edges(bounds), designedEdges(row)) && ok;
    } else {
        ok = CHECK_EQ(bounds.left, LONG(row.left)) && ok;
        ok = CHECK_EQ(bounds.top, LONG(row.top)) && ok;
        // 12-pixel lines with the system's fonts, 13 with the stand-ins; a wrapping label on two at most.
        ok = CHECK((label.height() >= 12 && label.height() <= 2 * 14)) && ok;
        if (row.wordWrap)
            ok = CHECK_EQ(label.width(), row.width) && ok;
        else
            ok = CHECK(std::abs(label.width() - row.width) <= row.width / 4) && ok;
    }
    ok = CHECK_EQ(label.caption(), std::u16string(row.text)) && ok;
    ok = CHECK(label.font() == font) && ok;
    ok = CHECK_EQ(label.fontColour(), colourOf(row.colour)) && ok;
    return ok;
}

bool checkWindowed(const Form &form, const WindowedControl &control, const FormRow &row, const forms::Font &font)
{
    bool ok = true;
    HWND parent = parentOf(form, row);
    ok = CHECK_EQ(GetParent(control.handle()), parent) && ok;
    RECT bounds = frameOf(control.handle());
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&bounds), 2);
    ok = CHECK_EQ(edges(bounds), designedEdges(row)) && ok;
    ok = CHECK_EQ(windowText(control.handle()), std::u16string(row.text)) && ok;
    ok = CHECK_EQ(bool(IsWindowVisible(control.handle())), row.visible) && ok;
    if (row.kind == forms::ItemKind::Panel) {
        HDC dc = GetDC(control.handle());
        ok = CHECK_EQ(GetPixel(dc, 0, 0), toColorRef(colourOf(row.colour))) && ok;
        ReleaseDC(control.handle(), dc);
        return ok;
    }
    LOGFONTW obtained{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control.handle(), WM_GETFONT, 0, 0)), sizeof obtained, &obtained);
    ok = CHECK_EQ(fromWide(obtained.lfFaceName), std::u16string(font.name)) && ok;
    ok = CHECK_EQ(obtained.lfHeight, LONG(font.height)) && ok;
    ok = CHECK_EQ(obtained.lfCharSet,
                  BYTE(font.charset == forms::Charset::Symbol ? SYMBOL_CHARSET : SHIFTJIS_CHARSET)) &&
         ok;
    ok = CHECK_EQ(obtained.lfUnderline != 0, font.underline) && ok;
    return ok;
}

bool checkObject(const Form &form, const forms::FormTable &table, const FormRow &row)
{
    bool ok = true;
    const forms::Font &font = fontOf(table, row);
    if (const auto *label = dynamic_cast<const Label *>(&form.object<FormObject>(row.name))) {
        ok = CHECK_EQ(label->parentWindow(), parentOf(form, row)) && ok;
        ok = checkLabel(*label, row, font) && ok;
    } else if (const auto *graphic = dynamic_cast<const GraphicControl *>(&form.object<FormObject>(row.name))) {
        ok = CHECK_EQ(graphic->parentWindow(), parentOf(form, row)) && ok;
        ok = CHECK_EQ(edges(graphic->bounds()), designedEdges(row)) && ok;
    } else {
        ok = checkWindowed(form, form.object<WindowedControl>(row.name), row, font) && ok;
    }
    return ok;
}

// The dialog manager starts at the first tab stop of the form data; from there Tab goes through the others in the
// order the form data numbers them, and round.
void checkTabOrder(const Form &form, const forms::FormTable &table)
{
    std::vector<const FormRow *> stops;
    for (const FormRow &row : table.items) {
        if (row.tabOrder >= 0)
            stops.push_back(&row);
    }
    std::sort(stops.begin(), stops.end(), [](auto *a, auto *b) { return a->tabOrder < b->tabOrder; });
    if (stops.empty())
        return;
    CHECK_EQ(GetNextDlgTabItem(form.handle(), nullptr, FALSE),
             form.object<WindowedControl>(stops.front()->name).handle());
    for (std::size_t index = 0; index < stops.size(); ++index) {
        HWND stop = form.object<WindowedControl>(stops[index]->name).handle();
        HWND next = form.object<WindowedControl>(stops[(index + 1) % stops.size()]->name).handle();
        if (!CHECK_EQ(GetNextDlgTabItem(form.handle(), stop, FALSE), next))
            std::printf("  after: %s\n", nameOf(*stops[index]).c_str());
    }
}
} // namespace

void checkFormAgainstTable(const Form &form, const forms::FormTable &table)
{
    checkWindow(form, table);
    for (const FormRow &row : table.items) {
        if (!checkObject(form, table, row))
            std::printf("  object: %s\n", nameOf(row).c_str());
    }
    checkTabOrder(form, table);
}
