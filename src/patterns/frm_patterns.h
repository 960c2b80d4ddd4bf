#pragma once

#include "core/modal_dialog.h"
#include "core/widgets.h"

#include <array>

class QMouseEvent;

namespace qv {

class Program;

// The pattern gallery: the 24 stock patterns as small cards, one of them shown enlarged on a
// click, and OK to make the enlarged one the main window's pattern.
class frmPatterns : public ModalDialog {
    Q_OBJECT
public:
    explicit frmPatterns(Program& program, QWidget* parent = nullptr);

    static constexpr int ClientWidth = 511;
    static constexpr int ClientHeight = 469;
    static constexpr int PatternCount = 24;

    // Image1[k - 1] is the small picture of stock pattern k.
    std::array<ImageBox*, PatternCount> Image1{};
    ImageBox* imgZoom = nullptr;
    ClickLabel* lblName = nullptr;
    PictureButton* cmdOK = nullptr;
    PictureButton* cmdClose = nullptr;

    // On while a pattern is shown enlarged.
    bool Zoomed = false;

public slots:
    // k is the index of the clicked picture, 1..24.
    void Image1_Click(int k);
    void imgZoom_Click();
    void lblName_Click();
    void frmPatterns_Click();
    void cmdOK_Click();
    void cmdClose_Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The name of stock pattern k: the game list's row k + 1.
    QString patternName(int k) const;

    Program& program_;
    ClickTracker click_;
};

}  // namespace qv
