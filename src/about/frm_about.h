#pragma once

#include "core/modal_dialog.h"

#include <QString>

class QLabel;

namespace qv {

class Program;
class PictureBox;
class PictureButton;

// The version the program was built as: "major.minor.patch.revision", the last fields optional.
QString ProgramVersion();

// The About box's line for a version "major.minor.patch.revision": "Version major.minor.revision",
// each in plain decimal; a field that is missing or not a number counts as 0.
QString VersionText(const QString& version);

// The About box: the program's name and version over a short notice; Cancel is the only way out.
class frmAbout : public ModalDialog {
    Q_OBJECT
public:
    explicit frmAbout(Program& program, QWidget* parent = nullptr);

    static constexpr int ClientWidth = 512;
    static constexpr int ClientHeight = 356;

    PictureBox* picTitle = nullptr;
    PictureBox* picCopyRight = nullptr;
    PictureBox* picFarm = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblWarning = nullptr;
    PictureButton* cmdCancel = nullptr;

public slots:
    void cmdCancel_Click();

private:
    // Fills the version and the notice; every opening builds a fresh box and fills it again.
    void frmAbout_Load();

    Program& program_;
};

}  // namespace qv
