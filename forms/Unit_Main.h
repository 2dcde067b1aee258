#pragma once

#include "platform/IntervalTimer.h"
#include "ui_Unit_Main.h"

#include <QDialog>
#include <cstdint>
#include <string_view>

// The main window, dressed as a crash-report dialog. Its title and headline show the countdown.
class TfrmMain : public QDialog, public Ui::TfrmMain {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);

    IntervalTimer Timer;

    int32_t SecondsLeft = 0;
    QString SoundName;

public slots:
    void FormCreate();
    void btnCloseClick();
    void TimerTimer();
    void URLSettingClick();
    void btnSendClick();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The texts of the form, from the texts both programs share.
    void showFormTexts();
    void showProgramName(std::u16string_view name);
    void showCount();
    void expire();
};

extern TfrmMain *frmMain;
