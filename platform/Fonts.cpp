#include "platform/Fonts.h"

#include <QFont>
#include <QStringList>

void registerFontSubstitutions()
{
    const QStringList japaneseGothic = {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                        QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                                        QStringLiteral("Droid Sans Fallback")};
    QFont::insertSubstitutions(QStringLiteral("MS UI Gothic"), japaneseGothic);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), japaneseGothic);
}
