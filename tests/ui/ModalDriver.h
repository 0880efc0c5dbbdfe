#pragma once
// Drives a modal dialog from inside its own event loop: the action runs once a
// dialog is the active modal widget. A dialog that never opens, or one the
// action leaves open, fails the test instead of hanging it. The driver stops
// when it goes out of scope, so it never touches a later test's dialog.
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace trelvanto::testing {

class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QDialog&)> action)
        : action_(std::move(action)), deadline_(5000) {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { tick(); });
        poll_.start();
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // True once the action has run on a dialog.
    bool ran() const { return ran_; }

private:
    void tick() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (deadline_.hasExpired()) {
                poll_.stop();
                ADD_FAILURE() << "no modal dialog opened";
            }
            return;
        }
        poll_.stop();
        ran_ = true;
        action_(*dialog);
        QTimer::singleShot(2000, dialog, [dialog] {
            if (dialog->isVisible()) {
                ADD_FAILURE() << "dialog left open: " << dialog->objectName().toStdString();
                dialog->done(QDialog::Rejected);
            }
        });
    }

    std::function<void(QDialog&)> action_;
    QDeadlineTimer deadline_;
    QTimer poll_;
    bool ran_ = false;
};

// Clicks the named button of the dialog; a missing button fails the test and
// closes the dialog.
inline void clickButton(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!button) {
        ADD_FAILURE() << "no button " << name;
        dialog.done(QDialog::Rejected);
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace trelvanto::testing
