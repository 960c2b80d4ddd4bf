#pragma once

#include "cards/card_draw.h"
#include "core/modal_dialog.h"

#include <QImage>

#include <array>
#include <chrono>
#include <functional>

namespace qv {

class Program;
class ImageBox;
class PictureBox;
class PictureButton;

// The print window: a sheet of two cards, a new sheet on Reset, and the sheet printed as one page.
class frmPrint : public ModalDialog {
    Q_OBJECT
public:
    explicit frmPrint(Program& program, QWidget* parent = nullptr);

    static constexpr int ClientWidth = 780;
    static constexpr int ClientHeight = 563;

    Program& program() { return program_; }

    std::array<ImageBox*, 3> imgCard{};  // 1 and 2
    PictureBox* picCommands = nullptr;
    PictureButton* cmdPrint = nullptr;
    PictureButton* cmdReset = nullptr;
    PictureButton* cmdCancel = nullptr;
    // The hidden drawing surfaces of the card making.
    PictureBox* picCard = nullptr;
    std::array<PictureBox*, 3> picNumber{};  // 1: image layer, 2: mask layer

    CardSheet sheet;

    // Prints one page showing `image`; false when it did not print. The default printer unless
    // a test puts something else here.
    std::function<bool(const QImage& image)> printPage;

    // The window's inner area as it looks now: what Print puts on the page.
    QImage windowImage();

    bool keyPreview() const { return keyPreview_; }

public slots:
    void cmdPrint_Click();
    void cmdReset_Click();
    void cmdCancel_Click();
    // Returns true when the key was handled (and so consumed).
    bool frmPrint_KeyDown(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void frmPrint_Load();

    Program& program_;
    bool keyPreview_ = false;
};

// Builds the card geometry of the window's sheet.
void InitCardPositions(frmPrint& window);
// Starts a sheet: every number free, the blank card on the card surface.
void ClearCards(frmPrint& window);
// Makes the two cards of the sheet and shows them in imgCard(1) and imgCard(2).
void MakeCards(frmPrint& window);
// Draws `number` (1..75) into cell `cell` (1..25) of the card surface.
void StampCardNumber(frmPrint& window, int number, int cell);

// How long a print may take in all before it counts as failed.
constexpr std::chrono::milliseconds PrintDeadline{8000};

// Sends `image` as one page to the default destination of the CUPS server; true when the server
// answered that it took the document (also into a paused queue), false when there is no server,
// no default printer, the printer refuses jobs, the connection drops before that answer, the
// server is silent for five seconds at any step, the print is not done by `deadline`, or an end
// signal comes while it waits (the program then ends).
bool PrintOnDefaultPrinter(const QImage& image, std::chrono::milliseconds deadline = PrintDeadline);

}  // namespace qv
