#pragma once

#include "platform/FileList.h"
#include "platform/WavSounds.h"
#include "ui_Unit_Set.h"

#include <QDialog>

// The settings dialog: seconds and alarm sound, written straight into the countdown window's state.
class TfrmSet : public QDialog, public Ui::TfrmSet {
    Q_OBJECT
public:
    explicit TfrmSet(QWidget *parent = nullptr);

    FileList flv{QStringLiteral("*.wav")};

public slots:
    void FormCreate();
    void btnOKClick();
    void cmbSoundChange();
    void btnPlayClick();

    // Every way of leaving the dialog other than OK gives 2.
    void reject() override;

private:
    // The entries from position 14 on, in their order.
    QList<WavSound> wavSounds;
};

extern TfrmSet *frmSet;
