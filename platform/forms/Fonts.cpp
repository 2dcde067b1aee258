#include "platform/forms/Fonts.h"

#include "platform/QtText.h"
#include "rules/forms/FontCondensing.h"
#include "rules/forms/Unit_Main_Form.h"
#include "rules/forms/Unit_Set_Form.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {
// Stand-ins, best first.
const QStringList japaneseGothicStandIns = {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                                            QStringLiteral("Droid Sans Fallback")};

// The form fonts, and the font today's Japanese Windows draws window captions in.
const QStringList windowsJapaneseFonts = {QStringLiteral("MS UI Gothic"), QStringLiteral("ＭＳ Ｐゴシック"),
                                          QStringLiteral("Yu Gothic UI")};
// 9 points, 12 pixels at 96 dpi.
constexpr forms::Font CaptionFont = {u"Yu Gothic UI", -12, forms::Charset::ShiftJis};

// The first stand-in that is installed, by the name Qt's font database gives it, so that fontconfig's
// preferences, which change with the language of the locale, have no say. The database names a family
// in the locale's language and learns its names in other languages only when a font is asked for by one
// of them: so the stand-in is asked for first. Registering its file instead would read the font's 6 MB
// once more before the first window.
std::optional<QString> firstStandInInstalled()
{
    for (const QString &standIn : japaneseGothicStandIns) {
        const QString obtained = QFontInfo(QFont(standIn)).family();
        if (QFontDatabase::hasFamily(standIn))
            return obtained;
    }
    return std::nullopt;
}

// The name the font database knows the stand-in in use by.
const std::optional<QString> &chosenStandIn()
{
    static const std::optional<QString> chosen = firstStandInInstalled();
    return chosen;
}

// Font sizes of the form data are pixels at 96 dpi, as points 72 to the inch.
constexpr double PointsPerPixel = 72.0 / 96.0;
// Rounding slack, so that a factor of exactly 0.92 stays 92 %.
constexpr double Slack = 1e-9;

// The character height a font asks for, in pixels at 96 dpi.
int pixelsAtReferenceDensity(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() / PointsPerPixel));
}

// A text's width in the font obtained for a font of the form data, at its height in pixels: the designed
// widths are pixels at 96 dpi, whatever the screen's density.
int measuredWidth(const forms::Font &font, std::u16string_view text)
{
    QFont measured = toQFont(font);
    measured.setPixelSize(std::abs(font.height));
    return QFontMetrics(measured).horizontalAdvance(toQString(text));
}

// What the width references of both windows say of their fonts, measured once the stand-ins are registered.
const forms::FontCondensing &condensings()
{
    static const forms::FontCondensing known = [] {
        forms::FontCondensing measuring(measuredWidth);
        for (const forms::FormTable *table : {&forms::mainForm(), &forms::setForm()})
            measuring.addReferences(*table);
        return measuring;
    }();
    return known;
}
} // namespace

void registerFontSubstitutions()
{
    if (!chosenStandIn())
        return;
    for (const QString &windowsFont : windowsJapaneseFonts)
        QFont::insertSubstitution(windowsFont, *chosenStandIn());
}

void useWindowsMessageFont()
{
    QFont messageFont(QStringLiteral("MS UI Gothic"));
    messageFont.setPixelSize(12);
    QApplication::setFont(withWindowsProportions(messageFont));
}

QFont captionFont() { return toQFont(CaptionFont); }

QFont toQFont(const forms::Font &font)
{
    QFont made;
    made.setFamilies({toQString(font.name)});
    made.setPointSizeF(std::abs(font.height) * PointsPerPixel);
    if (font.underline)
        made.setUnderline(true);
    return made;
}

QFont withWindowsProportions(const QFont &font)
{
    const QString family = font.family();
    const forms::Font named = {toView(family), -pixelsAtReferenceDensity(font), forms::Charset::ShiftJis};
    const double factor = condensings().factor(named);
    if (factor >= 1.0)
        return font;
    QFont condensed = font;
    // Whole percent, rounded down: the texts come out no wider than designed.
    condensed.setStretch(int(std::floor(factor * 100.0 + Slack)));
    return condensed;
}
