#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>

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

// Acts on the modal windows that open while it lives, one action each, in order. A window with no
// action left is counted and closed, so a wrong road cannot hang a test.
class ModalSteps {
public:
    using Action = std::function<void(QWidget*)>;

    explicit ModalSteps(std::vector<Action> actions) : actions_(std::move(actions))
    {
        timer_ = std::make_unique<QTimer>();
        timer_->setInterval(0);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] { poll(); });
        timer_->start();
    }
    ModalSteps(const ModalSteps&) = delete;
    ModalSteps& operator=(const ModalSteps&) = delete;

    size_t handled() const { return next_; }
    int unexpected() const { return unexpected_; }

private:
    void poll()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || window == current_)
            return;
        current_ = window;
        if (next_ < actions_.size()) {
            actions_[next_++](window);
            return;
        }
        ++unexpected_;
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    }

    std::vector<Action> actions_;
    size_t next_ = 0;
    int unexpected_ = 0;
    QPointer<QWidget> current_;
    std::unique_ptr<QTimer> timer_;
};

}  // namespace qv::test
