#pragma once

#include <QDialog>

class QLabel;

namespace qv {

class PictureButton;

// The notice box: a message, a second line over its lower part, and OK.
class frmOK : public QDialog {
    Q_OBJECT
public:
    explicit frmOK(QWidget* parent = nullptr);

    QLabel* lblMessage = nullptr;
    QLabel* lblMessage2 = nullptr;
    PictureButton* cmdOK = nullptr;

    void setMessageFontPoints(double points);

public slots:
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace qv
