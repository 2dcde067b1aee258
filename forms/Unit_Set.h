#pragma once

#include "controls/DropDownList.h"
#include "controls/PlayButton.h"
#include "controls/SpinEdit.h"
#include "platform/FileList.h"
#include "platform/QtText.h"
#include "platform/WavSounds.h"
#include "rules/SoundList.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

// The settings dialog: seconds and alarm sound, written straight into the countdown window's state.
class TfrmSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSet(QWidget *parent = nullptr);

    // The objects sit on a client area that scrolls once the dialog is smaller than they reach.
    QScrollArea *clientScroll;
    QWidget *client;
    QLabel *lbl;
    TSpinEdit *se;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    DropDownList *cmbSound;
    PlayButton *btnPlay;
    FileList flv{toQString(sounds::WavMask)};

public slots:
    void FormCreate();
    void btnOKClick();
    void cmbSoundChange();
    void btnPlayClick();

    // Every way of leaving the dialog other than OK gives 2.
    void reject() override;

private:
    void makeClientArea();
    void nameForScreenReaders();
    void fillFixedSounds();

    // The entries from position 14 on, in their order.
    std::vector<sounds::WavSound> wavSounds;
};

extern TfrmSet *frmSet;
