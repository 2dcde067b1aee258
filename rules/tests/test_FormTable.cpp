#include "rules/forms/FontCondensing.h"
#include "rules/forms/FormTable.h"
#include "rules/forms/Unit_Main_Form.h"
#include "rules/forms/Unit_Set_Form.h"

#include "rules/tests/Doctest.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using namespace forms;

constexpr Font Wide = {u"Wide", -12, Charset::ShiftJis};
constexpr Font WideUnderlined = {u"Wide", -12, Charset::ShiftJis, true};
constexpr Font Narrow = {u"Narrow", -12, Charset::ShiftJis};

// Rows of every kind, in two fonts: only the one-line labels that size themselves are width references.
// clang-format off
constexpr FormRow Rows[] = {
    {.name = u"a", .kind = ItemKind::Label, .width = 90, .text = u"a", .font = &Wide},
    {.name = u"b", .kind = ItemKind::Label, .width = 80, .text = u"b", .font = &WideUnderlined},
    {.name = u"c", .kind = ItemKind::Label, .width = 10, .text = u"c", .font = &Wide, .wordWrap = true},
    {.name = u"d", .kind = ItemKind::Label, .width = 10, .text = u"d", .font = &Wide, .autoSize = false},
    {.name = u"e", .kind = ItemKind::Button, .width = 10, .text = u"e", .font = &Wide},
    {.name = u"f", .kind = ItemKind::Custom, .width = 10, .text = u"f", .font = &Wide},
    {.name = u"g", .kind = ItemKind::Label, .width = 10, .font = &Wide},
    {.name = u"h", .kind = ItemKind::Label, .width = 50, .text = u"h"},
    {.name = u"p", .kind = ItemKind::Panel, .left = 5, .top = 5, .width = 500, .height = 500, .visible = false},
    {.name = u"i", .kind = ItemKind::Label, .parent = u"p", .width = 10, .text = u"i", .font = &Wide, .autoSize = false},
};
// clang-format on
constexpr FormTable Table = {.name = u"t", .width = 100, .height = 100, .font = Narrow, .items = Rows};

// Every text 100 pixels wide, whatever the font; counts the measurements.
struct Measuring {
    std::map<std::u16string, int> measured;
    FontCondensing::Measure measure()
    {
        return [this](const Font &, std::u16string_view text) {
            ++measured[std::u16string(text)];
            return 100;
        };
    }
};

std::vector<const FormTable *> bothWindows() { return {&mainForm(), &setForm()}; }

// As equal as two computations of one ratio can be.
doctest::Approx ratio(double value) { return doctest::Approx(value).epsilon(1e-12); }
} // namespace

// The smallest designed-over-measured ratio of the face's references, underlined or not; other rows and
// the labels of other faces play no part.
TEST_CASE("factorIsTheSmallestRatioOfTheFacesReferences")
{
    Measuring measuring;
    FontCondensing condensing(measuring.measure());
    condensing.addReferences(Table);
    CHECK_EQ(condensing.factor(Wide), ratio(0.8));
    CHECK_EQ(condensing.factor(WideUnderlined), ratio(0.8));
    CHECK_EQ(condensing.factor(Narrow), ratio(0.5));
    CHECK_EQ(condensing.factor({u"Wide", -13, Charset::ShiftJis}), ratio(1.0));
    CHECK_EQ(measuring.measured, (std::map<std::u16string, int>{{u"a", 1}, {u"b", 1}, {u"h", 1}}));
}

// A font that draws the texts as wide as designed or narrower keeps its widths.
TEST_CASE("aNarrowerFontIsNotWidened")
{
    FontCondensing condensing([](const Font &, std::u16string_view) { return 40; });
    condensing.addReferences(Table);
    CHECK_EQ(condensing.factor(Wide), ratio(1.0));
    CHECK_EQ(condensing.factor(Narrow), ratio(1.0));
}

// A text is measured once per face, also when a second window has it again; its designed width is taken
// at the density the measuring is done at.
TEST_CASE("eachTextMeasuredOnceAtTheScaledWidth")
{
    Measuring measuring;
    FontCondensing condensing(measuring.measure(), [](int width) { return width * 2; });
    condensing.addReferences(Table);
    condensing.addReferences(Table);
    CHECK_EQ(measuring.measured[u"a"], 1);
    CHECK_EQ(condensing.factor(Wide), ratio(1.0));
    CHECK_EQ(condensing.factor(Narrow), ratio(1.0));
    condensing.addReference(Narrow, u"x", 40);
    CHECK_EQ(condensing.factor(Narrow), ratio(0.8));
}

TEST_CASE("extentOfTheVisibleObjectsOnTheClientArea")
{
    const Extent extent = extentOfVisibleObjects(Table);
    CHECK_EQ(extent.width, 90);
    CHECK_EQ(extent.height, 0);
    const Extent dialog = extentOfVisibleObjects(setForm());
    CHECK_EQ(dialog.width, 164);
    CHECK_EQ(dialog.height, 113);
}

TEST_CASE("rowsByName")
{
    CHECK_EQ(rowNamed(setForm(), u"cmbSound").width, 129);
    CHECK_THROWS_AS(rowNamed(setForm(), u"nothing"), std::logic_error);
}

// What the builders rely on: unique names, parents made before their children, tab orders counted from 0
// without gaps, a font for every row, one default button.
TEST_CASE("windowsAreWellFormed")
{
    const char *names[] = {"countdown", "settings"};
    for (std::size_t window = 0; window < 2; ++window) {
        CAPTURE(names[window]);
        const FormTable &table = *bothWindows()[window];
        std::set<std::u16string_view> made;
        std::vector<int> tabOrders;
        int defaults = 0;
        for (const FormRow &row : table.items) {
            CHECK(!made.contains(row.name));
            CHECK((row.parent.empty() || made.contains(row.parent)));
            CHECK((row.width > 0 && row.height > 0));
            made.insert(row.name);
            if (row.tabOrder >= 0)
                tabOrders.push_back(row.tabOrder);
            defaults += row.isDefault;
        }
        std::sort(tabOrders.begin(), tabOrders.end());
        for (std::size_t index = 0; index < tabOrders.size(); ++index)
            CHECK_EQ(tabOrders[index], int(index));
        CHECK_EQ(defaults, 1);
    }
}
