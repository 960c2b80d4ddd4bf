#pragma once

#include "core/modal_dialog.h"

class QLabel;

namespace qv {

class PictureButton;

// The notice box: a message, a second line over its lower part, and OK.
class frmOK : public ModalDialog {
    Q_OBJECT
public:
    explicit frmOK(QWidget* parent = nullptr);

    QLabel* lblMessage = nullptr;
    QLabel* lblMessage2 = nullptr;
    PictureButton* cmdOK = nullptr;

    void setMessageFontPoints(double points);

public slots:
    void cmdOK_Click();
};

}  // namespace qv
