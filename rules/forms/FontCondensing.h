#pragma once

#include "rules/forms/FormTable.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// The windows were laid out for the fonts their form data names. Where the font obtained instead draws the
// texts wider, every text in that font is condensed horizontally by one factor, so that the texts keep their
// designed widths: the designed width over the measured width of each width reference (a one-line label
// that sizes itself), the smallest of the font's. A font that draws them as wide or narrower keeps its
// widths: the factor is never more than 1. Each program measures as it draws; the arithmetic is the same.
class FontCondensing {
public:
    // The width `text` takes, drawn in the font obtained for `font`, in the pixels the designed widths are in.
    using Measure = std::function<int(const Font &font, std::u16string_view text)>;
    // A designed width at 96 dpi in those pixels.
    using Scale = std::function<int(int width)>;

    explicit FontCondensing(
        Measure measure, Scale scale = [](int width) { return width; });

    // `text` in `font` was designed `width` pixels wide at 96 dpi. Each text is measured once per font.
    void addReference(const Font &font, std::u16string_view text, int width);
    // Every width reference of `table`, in its own font or the form's.
    void addReferences(const FormTable &table);

    // By how much `font` is condensed; underlining plays no part.
    double factor(const Font &font) const;

private:
    // A font as far as the widths of its characters go.
    struct Face {
        std::u16string name;
        int height;

        bool operator==(const Face &) const = default;
    };
    struct FaceCondensing {
        Face face;
        double factor = 1.0;
        std::vector<std::u16string> measuredTexts;
    };

    static Face faceOf(const Font &font);
    FaceCondensing &entryFor(const Face &face);

    Measure measure;
    Scale scale;
    std::vector<FaceCondensing> faces;
};

} // namespace forms
