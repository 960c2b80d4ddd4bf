#pragma once

#include "core/modal_dialog.h"

#include <QImage>

class QLabel;
class QLineEdit;

namespace qv {

class Program;
class PictureBox;
class PictureButton;

// The pattern designer: a blank card whose squares the operator marks red by clicking them,
// a name, and OK to hand both to the main window through its Picture1.
class frmDesigner : public ModalDialog {
    Q_OBJECT
public:
    explicit frmDesigner(Program& program, QWidget* parent = nullptr);

    static constexpr int ClientWidth = 314;
    static constexpr int ClientHeight = 420;

    QLabel* lblInfo = nullptr;
    PictureBox* picCard = nullptr;
    PictureButton* cmdClear = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* Text1 = nullptr;
    PictureButton* cmdOK = nullptr;
    PictureButton* cmdCancel = nullptr;

    // The blank card and the fully marked card, on the same grid.
    QImage picClear;
    QImage picFull;

public slots:
    // Any button; the position is in pixels of the card surface.
    void picCard_MouseDown(Qt::MouseButton button, const QPointF& pos);
    void cmdClear_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Program& program_;
};

}  // namespace qv
