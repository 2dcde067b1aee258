#include "rules/forms/Unit_Main_Form.h"

#include "rules/Texts.h"

namespace forms {
namespace {
using enum ItemKind;

// Objects in creation order. The band and the line are aligned to the top: the band covers rows 0 to 50,
// the line rows 51 to 56. Label1 starts one row above the bottom of Label3; both are transparent, so both
// show in full. Kept as written, an object a row or two, as form data reads.
// clang-format off
constexpr FormRow Items[] = {
    {.name = u"Bevel1", .kind = Bevel, .left = 0, .top = 51, .width = 415, .height = 6},
    {.name = u"lblSagyo_", .kind = Label, .left = 35, .top = 57, .width = 303, .height = 12,
     .text = texts::lblSagyo_, .font = &fonts::TextFont, .transparent = true},
    {.name = u"Label2", .kind = Label, .left = 34, .top = 92, .width = 199, .height = 12, .text = texts::Label2,
     .font = &fonts::TextFont, .transparent = true},
    {.name = u"Label3", .kind = Label, .left = 35, .top = 108, .width = 325, .height = 12, .text = texts::Label3,
     .font = &fonts::TextFont, .transparent = true, .wordWrap = true},
    {.name = u"URLSetting", .kind = Custom, .left = 231, .top = 150, .width = 114, .height = 12,
     .text = texts::URLSetting, .font = &fonts::LinkFont, .colour = NamedColour::Blue, .transparent = true},
    {.name = u"Label1", .kind = Label, .left = 36, .top = 119, .width = 308, .height = 12, .text = texts::Label1,
     .font = &fonts::TextFont, .transparent = true},
    {.name = u"Label4", .kind = Label, .left = 35, .top = 150, .width = 169, .height = 12, .text = texts::Label4,
     .font = &fonts::TextFont, .transparent = true},
    {.name = u"Panel1", .kind = Panel, .left = 0, .top = 0, .width = 415, .height = 51,
     .colour = NamedColour::BtnHighlight},
    {.name = u"lblTop", .kind = Label, .parent = u"Panel1", .left = 26, .top = 16, .width = 343, .height = 25,
     .text = texts::lblTop, .font = &fonts::TextFont, .transparent = true, .autoSize = false, .wordWrap = true},
    {.name = u"imgIco", .kind = Image, .parent = u"Panel1", .left = 371, .top = 10, .width = 32, .height = 32,
     .autoSize = false},
    {.name = u"btnSend", .kind = Button, .left = 145, .top = 176, .width = 142, .height = 23,
     .text = texts::StartCaption, .font = &fonts::TextFont, .tabOrder = 1},
    {.name = u"btnClose", .kind = Button, .left = 292, .top = 176, .width = 100, .height = 23,
     .text = texts::btnClose, .font = &fonts::TextFont, .tabOrder = 0, .isDefault = true},
};
// clang-format on

// A fixed dialog frame whose title bar shows the caption only: no system menu, so no icon and no buttons.
constexpr FormTable FormData = {
    .name = u"TfrmMain",
    .caption = texts::MainCaption,
    .width = 415,
    .height = 206,
    .borderStyle = BorderStyle::Dialog,
    .placement = Placement::ScreenCentre,
    .left = 242,
    .top = 356,
    .items = Items,
};
} // namespace

const FormTable &mainForm() { return FormData; }
} // namespace forms
