#include "rules/forms/Unit_Set_Form.h"

#include "rules/Texts.h"

namespace forms {
namespace {
using enum ItemKind;

// Objects in creation order. The tab order does not follow the screen: the field, the two buttons, then the
// sound list and the play button. The file list that finds the WAV files is no window: it is never shown.
// clang-format off
constexpr FormRow Items[] = {
    {.name = u"lbl", .kind = Label, .left = 8, .top = 8, .width = 108, .height = 12, .text = texts::lbl},
    {.name = u"se", .kind = Custom, .left = 8, .top = 24, .width = 153, .height = 21, .text = texts::se,
     .tabOrder = 0},
    {.name = u"btnOK", .kind = Button, .left = 8, .top = 88, .width = 81, .height = 25, .text = texts::btnOK,
     .tabOrder = 1, .isDefault = true, .modalResult = 1},
    {.name = u"btnCancel", .kind = Button, .left = 104, .top = 88, .width = 57, .height = 25,
     .text = texts::btnCancel, .tabOrder = 2, .isCancel = true, .modalResult = 2},
    {.name = u"cmbSound", .kind = Custom, .left = 8, .top = 56, .width = 129, .height = 20, .tabOrder = 3},
    {.name = u"btnPlay", .kind = Button, .left = 144, .top = 56, .width = 20, .height = 20, .text = texts::btnPlay,
     .font = &fonts::GlyphFont, .tabOrder = 4},
};
// clang-format on

// A resizable frame with the caption, the system menu and the close box, no minimize or maximize button;
// 174 x 152 with frame and title bar, its corner at (290, 589) when first shown.
constexpr FormTable FormData = {
    .name = u"TfrmSet",
    .caption = texts::SetCaption,
    .width = 174,
    .height = 152,
    .outerSize = true,
    .borderStyle = BorderStyle::Sizeable,
    .borderIcons = {.systemMenu = true},
    .placement = Placement::Designed,
    .left = 290,
    .top = 589,
    .items = Items,
};
} // namespace

const FormTable &setForm() { return FormData; }
} // namespace forms
