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

// Answers the modal windows that open while it lives, one action per window, in order of
// opening. A box opened from inside an action is answered too: every action runs with a poller
// of its own started, since a timer does not fire again while its own slot runs. A window with
// no action left is counted as unexpected and closed, so a wrong road cannot hang a test.
class Modals {
public:
    using Action = std::function<void(QWidget*)>;

    explicit Modals(std::vector<Action> actions) : actions_(std::move(actions)) { addPoller(); }
    ~Modals()
    {
        for (auto& timer : pollers_)
            timer->stop();
    }
    Modals(const Modals&) = delete;
    Modals& operator=(const Modals&) = delete;

    int handled() const { return static_cast<int>(next_); }
    int unexpected() const { return unexpected_; }

private:
    void addPoller()
    {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(0);
        QObject::connect(timer.get(), &QTimer::timeout, [this] { poll(); });
        timer->start();
        pollers_.push_back(std::move(timer));
    }

    void poll()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            return;
        for (const QPointer<QWidget>& known : seen_)
            if (known == window)
                return;
        seen_.emplace_back(window);
        if (next_ < actions_.size()) {
            addPoller();
            actions_[next_++](window);
            return;
        }
        ++unexpected_;
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->done(QDialog::Rejected);
        else
            window->close();
    }

    std::vector<Action> actions_;
    size_t next_ = 0;
    int unexpected_ = 0;
    std::vector<QPointer<QWidget>> seen_;
    std::vector<std::unique_ptr<QTimer>> pollers_;
};

}  // namespace qv::test
