#include "windows/forms/Unit_Set.h"

#include "rules/AccessibleTexts.h"
#include "rules/forms/Unit_Set_Form.h"
#include "windows/forms/Unit_Main.h"
#include "windows/platform/ErrorBox.h"
#include "windows/platform/SoundPlayer.h"
#include "windows/platform/WavSounds.h"
#include "windows/toolkit/FormMetrics.h"

#include <algorithm>

TfrmSet *frmSet = nullptr;

namespace {
// The closed sound list is as high as its box in the form data.
int soundFieldHeight(const forms::FormTable &table)
{
    const RECT box = scaledBounds(forms::rowNamed(table, u"cmbSound"));
    return box.bottom - box.top;
}

std::vector<std::u16string> fixedEntries()
{
    std::vector<std::u16string> entries;
    for (const sounds::FixedSound &sound : sounds::FixedSounds)
        entries.emplace_back(sound.text);
    return entries;
}
} // namespace

TfrmSet::TfrmSet()
{
    build(forms::setForm());
    lbl = &object<Label>(u"lbl");
    se = &object<TSpinEdit>(u"se");
    btnOK = &object<Button>(u"btnOK");
    btnCancel = &object<Button>(u"btnCancel");
    cmbSound = &object<DropDownList>(u"cmbSound");
    btnPlay = &object<Button>(u"btnPlay");

    cmbSound->configure(soundFieldHeight(forms::setForm()), scaledLength(forms::SoundItemHeight),
                        forms::SoundRowsShown);
    cmbSound->addItems(fixedEntries());
    playSymbol = std::make_unique<PlaySymbol>(btnPlay->handle(), fonts::GlyphFont.name);
    // The field's caption is painted, not a window the system could name it by; the list and the button
    // show no name at all.
    se->setAccessibleName(texts::accessibleSecondsName);
    cmbSound->setAccessibleName(texts::accessibleSoundListName);
    btnPlay->setAccessibleName(texts::accessiblePlayName);

    btnOK->onClick = [this] { btnOKClick(); };
    cmbSound->onChange = [this] { cmbSoundChange(); };
    btnPlay->onClick = [this] { btnPlayClick(); };

    scroll = std::make_unique<ClientScroll>(handle(), scaledExtentOfVisibleObjects(forms::setForm()));
    // The label has no window that scrolling could move.
    scroll->onScrolled = [this](int dx, int dy) {
        RECT bounds = lbl->bounds();
        OffsetRect(&bounds, dx, dy);
        lbl->setBounds(bounds);
    };
}

std::unique_ptr<FormObject> TfrmSet::createCustom(const forms::FormRow &item, const ObjectPlace &place)
{
    if (item.name == u"se")
        return std::make_unique<TSpinEdit>(item.name,
                                           createChild(L"EDIT", item.text, WS_TABSTOP | ES_AUTOHSCROLL,
                                                       WS_EX_CLIENTEDGE, place.bounds, place.parent, place.id));
    if (item.name == u"cmbSound")
        return std::make_unique<DropDownList>(item.name, createChild(L"COMBOBOX", item.text,
                                                                     WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                                                                     place.bounds, place.parent, place.id));
    return Form::createCustom(item, place);
}

std::optional<LRESULT> TfrmSet::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that come while the form is being built find neither yet.
    if (message == WM_NOTIFY && playSymbol)
        return playSymbol->notified(*reinterpret_cast<const NMHDR *>(lParam));
    if (!scroll)
        return std::nullopt;
    return scroll->handle(message, wParam, lParam);
}

void TfrmSet::FormCreate()
{
    runHandler([this] {
        flv.setDirectory(wavfolders::programFolder());
        const std::u16string userFolder = wavfolders::userFolder();
        FileList userFiles{std::u16string(sounds::WavMask)};
        userFiles.readDirectory(userFolder);
        wavSounds = sounds::mergeWavSounds(flv.items(), userFolder, userFiles.items());
        std::vector<std::u16string> entries;
        entries.reserve(wavSounds.size());
        for (const sounds::WavSound &sound : wavSounds)
            entries.push_back(sounds::entryText(sound));
        cmbSound->addItems(entries);
    });
}

void TfrmSet::btnOKClick()
{
    runHandler([this] { frmMain->SecondsLeft = se->Value(); });
}

void TfrmSet::cmbSoundChange()
{
    runHandler([this] {
        if (const auto name = sounds::soundNameAt(cmbSound->ItemIndex(), wavSounds))
            frmMain->SoundName = *name;
    });
}

void TfrmSet::btnPlayClick()
{
    runHandler([] { playSound(frmMain->SoundName); });
}
