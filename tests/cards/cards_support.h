#pragma once

#include "cards/frm_print.h"
#include "core/widgets.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace qv::test {

// Acts on the modal dialogs that open while it lives, one action per dialog, in order. A dialog
// with no action left is counted as unexpected and rejected, so a wrong road cannot hang a test.
class Dialogs {
public:
    using Action = std::function<void(QWidget*)>;

    explicit Dialogs(std::vector<Action> actions) : actions_(std::move(actions))
    {
        timer_ = std::make_unique<QTimer>();
        timer_->setInterval(0);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] { poll(); });
        timer_->start();
    }
    ~Dialogs() { timer_->stop(); }
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    size_t handled() const { return next_; }
    int unexpected() const { return unexpected_; }

private:
    void poll()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            current_ = nullptr;
            return;
        }
        if (dialog == current_)
            return;
        current_ = dialog;
        if (next_ < actions_.size()) {
            actions_[next_++](dialog);
            return;
        }
        ++unexpected_;
        if (auto* d = qobject_cast<QDialog*>(dialog))
            d->reject();
        else
            dialog->close();
    }

    std::vector<Action> actions_;
    size_t next_ = 0;
    int unexpected_ = 0;
    QPointer<QWidget> current_;
    std::unique_ptr<QTimer> timer_;
};

inline frmPrint* PrintWindow(QWidget* dialog)
{
    auto* window = qobject_cast<frmPrint*>(dialog);
    EXPECT_NE(window, nullptr) << "expected the print window, got " << dialog->objectName().toStdString();
    return window;
}

// A printer that keeps every page it is given and answers `works`.
struct FakePrinter {
    bool works = true;
    std::vector<QImage> pages;
    std::vector<bool> stripShown;  // whether the command strip was visible at each print

    void attach(frmPrint& window)
    {
        window.printPage = [this, &window](const QImage& page) {
            pages.push_back(page);
            stripShown.push_back(window.picCommands->isVisible());
            return works;
        };
    }
};

}  // namespace qv::test
