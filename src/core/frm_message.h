#pragma once

#include "core/modal_dialog.h"

class QAction;
class QLabel;

namespace qv {

class Program;
class PictureButton;

// The confirmation box: a message with OK and Cancel. OK writes "Yes" into the Tag of the
// main-window item that its request name, the box's own Tag ("Reset" or "Clear"), names.
class frmMessage : public ModalDialog {
    Q_OBJECT
public:
    explicit frmMessage(Program& program, QWidget* parent = nullptr);

    QLabel* lblMessage = nullptr;
    PictureButton* cmdOK = nullptr;
    PictureButton* cmdCancel = nullptr;

    void setMessageFontPoints(double points);

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    Program& program_;
};

enum class Answer { No, Yes, Ended };

// Asks the operator to confirm, by the box above: `message` at `fontPoints`, under the request
// name `requestName`, with autoplay.wav (as an effect) as it opens. The asking item's Tag is
// emptied before and holds the answer after; the caller empties it again after a Yes. Ended: the
// program's end came while the box was open, and the caller goes no further.
Answer AskConfirmation(Program& program, QAction* askingItem, const QString& requestName, const QString& message,
                     double fontPoints);

}  // namespace qv
