#pragma once

#include "core/modal_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace qv {

class Program;
class PictureButton;
struct BannerTwin;

// The dialog that sets one banner's text, font size, text colour and lead-in. The payout and
// the winner dialogs are the same window; what differs between them is a BannerTwin.
class BannerDialog : public ModalDialog {
    Q_OBJECT
public:
    BannerDialog(Program& program, const BannerTwin& twin, QWidget* parent);
    ~BannerDialog() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QScrollBar* HScroll1 = nullptr;  // font size
    QScrollBar* HScroll2 = nullptr;  // text colour
    QCheckBox* Check1 = nullptr;     // lead-in
    PictureButton* cmdOK = nullptr;
    PictureButton* cmdCancel = nullptr;

    // Fills the still hidden dialog from the stored banner settings, running each control's
    // handler once, so the stored values are shown, applied and written back.
    void BannerPrefill();
    // Fills the dialog, gives the launcher's cue and shows it modally until it is closed.
    void Open();

public slots:
    void HScroll1_Change(int value);
    void HScroll2_Change(int value);
    void Check1_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void writeKey(const char* key, const QString& value) const;

    Program& program_;
    const BannerTwin& twin_;
};

// Sets the payout banner: what the current game pays.
class frmPayout final : public BannerDialog {
    Q_OBJECT
public:
    explicit frmPayout(Program& program, QWidget* parent = nullptr);
};

// Sets the last-winner banner: who won last.
class frmWinner final : public BannerDialog {
    Q_OBJECT
public:
    explicit frmWinner(Program& program, QWidget* parent = nullptr);
};

}  // namespace qv
