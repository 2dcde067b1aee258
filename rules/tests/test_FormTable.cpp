#include "rules/forms/FontCondensing.h"
#include "rules/forms/FormTable.h"
#include "rules/forms/Unit_Main_Form.h"
#include "rules/forms/Unit_Set_Form.h"

#include <QTest>
#include <algorithm>
#include <map>
#include <set>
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
} // namespace

class TestFormTable : public QObject {
    Q_OBJECT
private slots:
    // The smallest designed-over-measured ratio of the face's references, underlined or not; other rows and
    // the labels of other faces play no part.
    void factorIsTheSmallestRatioOfTheFacesReferences()
    {
        Measuring measuring;
        FontCondensing condensing(measuring.measure());
        condensing.addReferences(Table);
        QCOMPARE(condensing.factor(Wide), 0.8);
        QCOMPARE(condensing.factor(WideUnderlined), 0.8);
        QCOMPARE(condensing.factor(Narrow), 0.5);
        QCOMPARE(condensing.factor({u"Wide", -13, Charset::ShiftJis}), 1.0);
        QCOMPARE(measuring.measured, (std::map<std::u16string, int>{{u"a", 1}, {u"b", 1}, {u"h", 1}}));
    }

    // A font that draws the texts as wide as designed or narrower keeps its widths.
    void aNarrowerFontIsNotWidened()
    {
        FontCondensing condensing([](const Font &, std::u16string_view) { return 40; });
        condensing.addReferences(Table);
        QCOMPARE(condensing.factor(Wide), 1.0);
        QCOMPARE(condensing.factor(Narrow), 1.0);
    }

    // A text is measured once per face, also when a second window has it again; its designed width is taken
    // at the density the measuring is done at.
    void eachTextMeasuredOnceAtTheScaledWidth()
    {
        Measuring measuring;
        FontCondensing condensing(measuring.measure(), [](int width) { return width * 2; });
        condensing.addReferences(Table);
        condensing.addReferences(Table);
        QCOMPARE(measuring.measured[u"a"], 1);
        QCOMPARE(condensing.factor(Wide), 1.0);
        QCOMPARE(condensing.factor(Narrow), 1.0);
        condensing.addReference(Narrow, u"x", 40);
        QCOMPARE(condensing.factor(Narrow), 0.8);
    }

    void extentOfTheVisibleObjectsOnTheClientArea()
    {
        const Extent extent = extentOfVisibleObjects(Table);
        QCOMPARE(extent.width, 90);
        QCOMPARE(extent.height, 0);
        const Extent dialog = extentOfVisibleObjects(setForm());
        QCOMPARE(dialog.width, 164);
        QCOMPARE(dialog.height, 113);
    }

    void rowsByName()
    {
        QCOMPARE(rowNamed(setForm(), u"cmbSound").width, 129);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, rowNamed(setForm(), u"nothing"));
    }

    // What the builders rely on: unique names, parents made before their children, tab orders counted from 0
    // without gaps, a font for every row, one default button.
    void windowsAreWellFormed_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("countdown") << 0;
        QTest::newRow("settings") << 1;
    }

    void windowsAreWellFormed()
    {
        QFETCH(int, window);
        const FormTable &table = *bothWindows()[std::size_t(window)];
        std::set<std::u16string_view> made;
        std::vector<int> tabOrders;
        int defaults = 0;
        for (const FormRow &row : table.items) {
            QVERIFY(!made.contains(row.name));
            QVERIFY(row.parent.empty() || made.contains(row.parent));
            QVERIFY(row.width > 0 && row.height > 0);
            made.insert(row.name);
            if (row.tabOrder >= 0)
                tabOrders.push_back(row.tabOrder);
            defaults += row.isDefault;
        }
        std::sort(tabOrders.begin(), tabOrders.end());
        for (std::size_t index = 0; index < tabOrders.size(); ++index)
            QCOMPARE(tabOrders[index], int(index));
        QCOMPARE(defaults, 1);
    }
};

QTEST_APPLESS_MAIN(TestFormTable)
#include "test_FormTable.moc"
