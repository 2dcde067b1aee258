#include "platform/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <optional>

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

// One font file and every name its family goes by, in each language the file names it in.
struct FaceFile {
    QString path;
    QStringList familyNames;
};

QStringList familyNames(FcPattern *font)
{
    QStringList names;
    FcChar8 *name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        names.append(QString::fromUtf8(reinterpret_cast<const char *>(name)));
    return names;
}

// The file of the family's regular face, by its name in any language; of several, the first by path.
// A plain listing: unlike font matching, it does not depend on the languages of the locale.
std::optional<FaceFile> regularFaceFile(const QString &family)
{
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family.toUtf8().constData(), FC_WEIGHT,
                                        FcTypeInteger, FC_WEIGHT_REGULAR, nullptr);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_FAMILY, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    std::optional<FaceFile> first;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const QString path = QString::fromUtf8(reinterpret_cast<const char *>(file));
        if (!first || path < first->path)
            first = FaceFile{path, familyNames(fonts->fonts[i])};
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return first;
}

// The stand-in in use: the name the font database knows it by, every name of its family, its stretch.
struct ChosenStandIn {
    QString family;
    QStringList familyNames;
    int stretch;
};

// The first stand-in that is installed, loaded from its file, so that fontconfig's preferences, which
// change with the language of the locale, have no say.
std::optional<ChosenStandIn> loadFirstStandIn()
{
    for (const StandIn &standIn : japaneseGothicStandIns()) {
        const std::optional<FaceFile> face = regularFaceFile(standIn.family);
        if (!face)
            continue;
        const QStringList loaded =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(face->path));
        if (!loaded.isEmpty())
            return ChosenStandIn{loaded.first(), face->familyNames + loaded, standIn.stretch};
    }
    return std::nullopt;
}

const std::optional<ChosenStandIn> &chosenStandIn()
{
    static const std::optional<ChosenStandIn> chosen = loadFirstStandIn();
    return chosen;
}
} // namespace

void registerFontSubstitutions()
{
    if (!chosenStandIn())
        return;
    for (const QString &windowsFont : windowsJapaneseFonts)
        QFont::insertSubstitution(windowsFont, chosenStandIn()->family);
}

void useWindowsMessageFont()
{
    QFont messageFont(QStringLiteral("MS UI Gothic"));
    messageFont.setPixelSize(12);
    QApplication::setFont(withWindowsProportions(messageFont));
}

QFont withWindowsProportions(const QFont &font)
{
    const std::optional<ChosenStandIn> &standIn = chosenStandIn();
    if (!standIn || !windowsJapaneseFonts.contains(font.family()) ||
        !standIn->familyNames.contains(QFontInfo(font).family()))
        return font;
    QFont condensed = font;
    condensed.setStretch(standIn->stretch);
    return condensed;
}
