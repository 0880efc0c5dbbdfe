#pragma once
// TfrmTransfer, the modal dialog "Port Kontrol" opened from the sign-in dialog: when shown it
// tests the presence service port ("Servis Port") and the database port ("SQL Port") of the
// server and shows each outcome with an on/off picture; "Tamam" closes it.
//
// Object names: lblServisPort, lblSqlPort, imgServisOn, imgServisOff, imgSqlOn, imgSqlOff
// (the on picture is visible after a successful test, the off picture otherwise), btnTamam.
#include "shell/PortCheck.h"

#include <QDialog>
#include <optional>

class QLabel;

namespace trelvanto::shell {

class TProperties;

class TfrmTransfer : public QDialog {
    Q_OBJECT
public:
    TfrmTransfer(const PortCheckTargets& targets, QWidget* parent = nullptr,
                 int timeoutMs = DefaultTcpTimeoutMs);
    // Tests HostName:10255 and HostName:Port of the settings.
    explicit TfrmTransfer(const TProperties& properties, QWidget* parent = nullptr);

    // Outcomes so far: empty until the test has finished.
    std::optional<bool> servicePortOpen() const { return serviceOpen_; }
    std::optional<bool> sqlPortOpen() const { return sqlOpen_; }

Q_SIGNALS:
    void testsFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startTests();
    void showOutcome(QLabel* on, QLabel* off, bool open);

    PortCheckTargets targets_;
    int timeoutMs_;
    TcpProbe serviceProbe_;
    TcpProbe sqlProbe_;
    std::optional<bool> serviceOpen_;
    std::optional<bool> sqlOpen_;
    bool started_ = false;
    QLabel* imgServisOn_;
    QLabel* imgServisOff_;
    QLabel* imgSqlOn_;
    QLabel* imgSqlOff_;
};

} // namespace trelvanto::shell
