#pragma once

#include "platform/FileList.h"
#include "platform/QtText.h"
#include "platform/WavSounds.h"
#include "rules/SoundList.h"
#include "ui_Unit_Set.h"

#include <QDialog>

// The settings dialog: seconds and alarm sound, written straight into the countdown window's state.
class TfrmSet : public QDialog, public Ui::TfrmSet {
    Q_OBJECT
public:
    explicit TfrmSet(QWidget *parent = nullptr);

    FileList flv{toQString(sounds::WavMask)};

public slots:
    void FormCreate();
    void btnOKClick();
    void cmbSoundChange();
    void btnPlayClick();

    // Every way of leaving the dialog other than OK gives 2.
    void reject() override;

private:
    // The texts of the form, from the texts both programs share.
    void showFormTexts();

    // The entries from position 14 on, in their order.
    std::vector<sounds::WavSound> wavSounds;
};

extern TfrmSet *frmSet;
