#pragma once
// Where the invoice windows and the payment pages send addresses that leave the program (the
// e-document viewer, a payment page in the system's browser). The program uses SystemLinkOpener
// (the system's browser, http and https only); tests record the addresses. GUI thread only.
#include <QUrl>

namespace trelvanto {
class Interaction;
}

namespace trelvanto::invoices::ui {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void openExternal(const QUrl& address) = 0;
};

class SystemLinkOpener final : public LinkOpener {
public:
    explicit SystemLinkOpener(Interaction& interaction) : interaction_(interaction) {}
    void openExternal(const QUrl& address) override;

private:
    Interaction& interaction_;
};

} // namespace trelvanto::invoices::ui
