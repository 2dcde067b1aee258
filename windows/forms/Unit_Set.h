/*
 * Declares the settings dialog, whose handlers write to the countdown window through frmMain. Its
 * sound list and wavSounds are filled together in FormCreate and must stay in step.
 */
#pragma once

#include "rules/SoundList.h"
#include "windows/controls/DropDownList.h"
#include "windows/controls/PlayButton.h"
#include "windows/controls/SpinEdit.h"
#include "windows/platform/FileList.h"
#include "windows/toolkit/Button.h"
#include "windows/toolkit/ClientScroll.h"
#include "windows/toolkit/Form.h"
#include "windows/toolkit/Label.h"

#include <memory>
#include <vector>

// The settings dialog: seconds and alarm sound, written straight into the countdown window's state.
class TfrmSet : public Form {
public:
    TfrmSet();

    Label *lbl;
    TSpinEdit *se;
    Button *btnOK;
    Button *btnCancel;
    DropDownList *cmbSound;
    Button *btnPlay;
    // Lists the program's folder; the user's folder is read into a separate, temporary list in
    // FormCreate.
    FileList flv{std::u16string(sounds::WavMask)};

    void FormCreate();
    void btnOKClick();
    void cmbSoundChange();
    void btnPlayClick();

protected:
    std::unique_ptr<FormObject> createCustom(const forms::FormRow &item, const ObjectPlace &place) override;
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The entries from position 14 on, in their order.
    std::vector<sounds::WavSound> wavSounds;
    // This and playSymbol stay null until the constructor has built the controls, and
    // handleMessage tests both because messages already arrive during the build.
    std::unique_ptr<ClientScroll> scroll;
    std::unique_ptr<PlaySymbol> playSymbol;
};

extern TfrmSet *frmSet;
