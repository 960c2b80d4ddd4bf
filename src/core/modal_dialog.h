#pragma once

#include <QDialog>

#include <functional>

class QKeyEvent;
class QLabel;
class QShowEvent;

namespace qv {

class Program;

// The frame a dialog asks of the window manager: a border without a title bar, fixed or sizeable.
enum class DialogBorder { Fixed, Sizeable };

// A modal window of the program: a transient of the window that opens it, framed by a border
// without a title bar, centred on the screen as it opens with the focus on its first control,
// and closed by the window manager (Alt+F4, its close command) only along the road of one of its
// own buttons. Its keys have no default or cancel button: Esc closes nothing, and Enter presses
// the focused push button only.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModalDialog(QWidget* parent, DialogBorder border = DialogBorder::Fixed);

    // Shown, the window takes the keyboard at once, without waiting for the event loop.
    void setVisible(bool visible) override;

protected:
    // The control that has the focus as the window opens.
    void setOpeningFocus(QWidget* control) { openingFocus_ = control; }
    // For a window that places itself before it is shown, instead of being centred.
    void keepOwnPlace() { centred_ = false; }
    // The handler that a close from outside runs; without one such a close is refused.
    void setCloseRoad(std::function<void()> road) { closeRoad_ = std::move(road); }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DialogBorder border_;
    bool centred_ = true;
    QWidget* openingFocus_ = nullptr;
    std::function<void()> closeRoad_;
};

// The Tag of a control or a window: a text in which a dialog hands its answer back (empty when
// never set).
QString Tag(const QObject* object);
void SetTag(QObject* object, const QString& text);

// What a wait on a modal window came to: it was closed, or the program's end began meanwhile.
enum class Waited { Closed, Ended };

// Shows `window` modally and waits until it is closed. After Ended the caller goes no further;
// once the end has begun no window opens.
Waited ShowModal(const Program& program, QDialog& window);

// The message of the confirmation and notice boxes: "Label1" until filled, dark-red text
// centred and wrapped on light grey in a thin frame, at (0, 0) 305 x 145.
QLabel* MakeMessageLabel(QWidget* box);

// Once a modal window has been hidden, makes the window it lay over active again, so the keys go
// there whether or not a window manager passes the focus on.
void ActivateOpenerOf(QWidget* modal);

}  // namespace qv
