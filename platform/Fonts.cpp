#include "platform/Fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>

namespace {
// Stand-ins, best first, with the stretch that brings their Japanese text to the Windows fonts' widths.
struct StandIn {
    QString family;
    int stretch;
};
const QList<StandIn> &japaneseGothicStandIns()
{
    static const QList<StandIn> standIns = {
        {QStringLiteral("IPAPGothic"), 92},           {QStringLiteral("IPAGothic"), 86},
        {QStringLiteral("Noto Sans CJK JP"), 100},    {QStringLiteral("VL PGothic"), 86},
        {QStringLiteral("Droid Sans Fallback"), 100},
    };
    return standIns;
}

const QStringList windowsJapaneseFonts = {QStringLiteral("MS UI Gothic"), QStringLiteral("ＭＳ Ｐゴシック")};
} // namespace

void registerFontSubstitutions()
{
    QStringList families;
    for (const StandIn &standIn : japaneseGothicStandIns())
        families.append(standIn.family);
    for (const QString &windowsFont : windowsJapaneseFonts)
        QFont::insertSubstitutions(windowsFont, families);
}

QFont withWindowsProportions(const QFont &font)
{
    if (!windowsJapaneseFonts.contains(font.family()))
        return font;
    const QString used = QFontInfo(font).family();
    for (const StandIn &standIn : japaneseGothicStandIns()) {
        if (standIn.family == used) {
            QFont condensed = font;
            condensed.setStretch(standIn.stretch);
            return condensed;
        }
    }
    return font;
}
