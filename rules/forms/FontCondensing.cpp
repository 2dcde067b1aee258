/*
 * Keeps one entry per face, found by linear search, whose factor further references can only
 * lower. Add the references before asking for a factor, because a later one may still shrink it.
 */
#include "rules/forms/FontCondensing.h"

#include <algorithm>
#include <utility>

namespace forms {

FontCondensing::FontCondensing(Measure measure, Scale scale) : measure(std::move(measure)), scale(std::move(scale)) {}

// The name is copied, so an entry does not depend on the caller's text; the charset is left out
// too.
FontCondensing::Face FontCondensing::faceOf(const Font &font) { return {std::u16string(font.name), font.height}; }

// The returned reference holds only until another face is added, as growing the vector can move
// the entries.
FontCondensing::FaceCondensing &FontCondensing::entryFor(const Face &face)
{
    const auto found = std::find_if(faces.begin(), faces.end(), [&](const auto &entry) { return entry.face == face; });
    return found != faces.end() ? *found : faces.emplace_back(FaceCondensing{face, 1.0, {}});
}

void FontCondensing::addReference(const Font &font, std::u16string_view text, int width)
{
    FaceCondensing &entry = entryFor(faceOf(font));
    if (std::find(entry.measuredTexts.begin(), entry.measuredTexts.end(), text) != entry.measuredTexts.end())
        return;
    entry.measuredTexts.emplace_back(text);
    const int designed = scale(width);
    const int measured = measure(font, text);
    // A text designed 300 wide and measured at 400 gives 0.75; a later 0.9 leaves that in place.
    if (measured > designed)
        entry.factor = std::min(entry.factor, double(designed) / measured);
}

void FontCondensing::addReferences(const FormTable &table)
{
    for (const FormRow &row : table.items) {
        if (isWidthReference(row))
            addReference(row.font ? *row.font : table.font, row.text, row.width);
    }
}

double FontCondensing::factor(const Font &font) const
{
    const Face face = faceOf(font);
    const auto found = std::find_if(faces.begin(), faces.end(), [&](const auto &entry) { return entry.face == face; });
    return found != faces.end() ? found->factor : 1.0;
}

} // namespace forms
