#pragma once
// The bars around the work area: the status bar StBarMain with its six panels (customer code,
// customer title, terminal number, condition code, telephone, the site's information text;
// widths 160, 380, 100, 80, 120 and the rest), the customer-name bar pnlMusteriAdi, the
// representative card grpTemsilci (lblTemsilciAdi, lblTemsilciCep, lblTemsilciEmail and the
// messaging button imgMesajlasma) and the activity clock lblAktif. GUI thread only.
#include "shell/SiteSettingsLoader.h"

#include <QObject>
#include <QUrl>
#include <array>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QMainWindow;
class QStatusBar;

namespace trelvanto::shell {

struct CustomerBar;
class MainToolbar;

inline constexpr std::array<int, 5> StatusPanelWidths{160, 380, 100, 80, 120};
inline constexpr int StatusPanelCount = 6;

class MainBars : public QObject {
    Q_OBJECT
public:
    // The status bar goes into `window`; the card and the clock to the right end of tbrMain.
    // The name bar is created here and placed by the caller.
    MainBars(QMainWindow* window, MainToolbar& toolbar);

    QStatusBar* statusBar() const { return statusBar_; }
    QLabel* panel(int index) const; // 0..5
    QLabel* nameBar() const { return nameBar_; }
    QGroupBox* representativeCard() const { return grpTemsilci_; }

    // What MusteriYukle shows: the name bar (the title followed by ekBilgi) and panels 0 to 4.
    void showCustomer(const CustomerBar& bar, const QString& ekBilgi);
    // The last panel.
    void setInfoText(const QString& text);
    // The representative card: shown with its name, mobile and e-mail; hidden when empty.
    void showRepresentative(const std::optional<RepresentativeCard>& card);
    // The activity clock, "hh:mm:ss".
    void showActiveTime(qint64 seconds);

Q_SIGNALS:
    // The card's messaging button was clicked: open this address in the default browser.
    void chatRequested(const QUrl& address);

private:
    QStatusBar* statusBar_;
    std::array<QLabel*, StatusPanelCount> panels_{};
    QLabel* nameBar_;
    QGroupBox* grpTemsilci_;
    QAction* grpTemsilciAction_; // its place on tbrMain, which shows and hides it
    QLabel* lblTemsilciAdi_;
    QLabel* lblTemsilciCep_;
    QLabel* lblTemsilciEmail_;
    QLabel* lblAktif_;
    QUrl chatAddress_;
};

} // namespace trelvanto::shell
