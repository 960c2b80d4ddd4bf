#include "core/modal_dialog.h"

#include "core/look.h"
#include "core/program.h"
#include "platform/display.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <memory>

namespace qv {

namespace {

Qt::WindowFlags FlagsFor(DialogBorder border)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (border == DialogBorder::Fixed)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    return flags;
}

// Centres a window on its screen by its outer size.
void CenterOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    window->move(s.x() + (s.width() - outer.width()) / 2, s.y() + (s.height() - outer.height()) / 2);
}

// A key that was on its way as `closed` closed goes to the window that is active now, as if it
// had been pressed there: the window the dialog lay over, once it is active again.
void PassKeyOn(QWidget* closed, QKeyEvent* event)
{
    QWidget* window = QApplication::activeWindow();
    if (!window || window == closed || !window->isVisible())
        window = closed->parentWidget() ? closed->parentWidget()->window() : nullptr;
    if (!window || !window->isVisible())
        return;
    QWidget* receiver = window->focusWidget() ? window->focusWidget() : window;
    const std::unique_ptr<QEvent> again(event->clone());
    QCoreApplication::sendEvent(receiver, again.get());
}

}  // namespace

ModalDialog::ModalDialog(QWidget* parent, DialogBorder border) : QDialog(parent, FlagsFor(border)), border_(border)
{
    setModal(true);
}

void ModalDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (visible && isVisible()) {
        GiveKeyboardTo(windowHandle());
        return;
    }
    // Closed, the controls take no more keys: a key still on its way to one of them goes up to
    // the window, which passes it on.
    if (!isVisible())
        setEnabled(false);
}

bool ModalDialog::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The window exists now and is not mapped yet: the hints are read when it is.
        AskBorderWithoutTitle(windowHandle(), border_ == DialogBorder::Sizeable);
        break;
    case QEvent::Close:
        // The dialog's own buttons close it without this event; it comes from outside, and once
        // the window is closed a further one has nothing left to close.
        if (closeRoad_ && isVisible())
            closeRoad_();
        event->setAccepted(!isVisible());
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (!isVisible()) {
            PassKeyOn(this, static_cast<QKeyEvent*>(event));
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

void ModalDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (centred_)
        CenterOnScreen(this);
    if (openingFocus_)
        openingFocus_->setFocus();
}

void ModalDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

QString Tag(const QObject* object)
{
    return object->property("Tag").toString();
}

void SetTag(QObject* object, const QString& text)
{
    object->setProperty("Tag", text);
}

QLabel* MakeMessageLabel(QWidget* box)
{
    auto* label = new QLabel("Label1", box);
    label->setObjectName("lblMessage");
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(0, 0, 305, 145);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    pal.setColor(QPalette::WindowText, DarkRed);
    label->setPalette(pal);
    return label;
}

Waited ShowModal(const Program& program, QDialog& window)
{
    if (program.EndBegun())
        return Waited::Ended;
    window.exec();
    return program.EndBegun() ? Waited::Ended : Waited::Closed;
}

void ActivateOpenerOf(QWidget* modal)
{
    if (!modal->isWindow() || !modal->isModal() || !modal->parentWidget())
        return;
    QWidget* opener = modal->parentWidget()->window();
    if (opener->isVisible())
        opener->activateWindow();
}

}  // namespace qv
