#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QSizePolicy>
#include <QToolBar>
#include <QToolButton>

namespace trelvanto::shell {

const std::vector<PageButtonSpec>& pageButtons() {
    static const std::vector<PageButtonSpec> buttons{
        {"btnArama", "actArama", "Arama", "tabArama", true},
        {"btnSepet", "actSepet", "Sepet", "tabSepet", true},
        {"btnSiparis", "actSiparis", "Sipariş", "tabSiparis", true},
        {"btnStok", "actStok", "Stok", "tabStok", true},
        {"btnFinans", "actFinans", "Finans", "tabFinans", true},
        {"btnTaccat", "actTaccat", "", "tabTeccat", false},
        {"btnKatalog", "actKatalog", "Kataloglar", "tabKatalog", true},
        {"btnPlasiyer", "actPlasiyer", "Plasiyer", "tabPlasiyer", false},
        {"btnSatisDestek", "actSatisDestek", "Satış Destek", "tabSatisDestek", false},
        {"btnOemFiyatlar", "actOemFiyatlar", "Oem Fiyatlar", "TabOemFiyatlar", false},
        {"btnSanalPos", "actSanalPos", "Sanal Pos", "tabSanalPOS", false},
        {"btnIade", "actIade", "İade", "TabIade", false},
    };
    return buttons;
}

namespace {

struct SideActionSpec {
    const char* action;
    const char* button;
    const char* caption;
    bool visible;
    bool enabled;
};

const SideActionSpec kSideActions[] = {
    {"actUzaktanYardim", "btnUzaktanYardim", "Uzaktan Yardım", true, true},
    {"actHakkinda", "btnHakkinda", "Hakkında", true, true},
    {"actSifreDegistir", "btnSifreDegistir", "Şifre değiştir", true, true},
    {"actTakipListesiDenetle", "btnTakipListesiDenetle", "Takip Listesi Denetle", true, true},
    {"actKisayolTuslari", "btnKisayolTuslari", "Kısayol Tuşları", true, true},
    // Enabled at start-up for representatives and for customers with several accounts.
    {"ackCariSecim", "btnCariRehber", "Cari Rehber", false, false},
    {"actOrtalamaVade", "btnOrtalamaVade", "Ortalama Vade Hesabı", true, true},
    // Representatives only.
    {"actMusteriBilgileri", "btnMusteriBilgi", "Müşteri Bilgileri", false, false},
    {"actSiparisIslemleri", "btnSiparisIslemleri", "Sipariş İşlemleri", false, true},
};

struct MenuItemSpec {
    const char* name;
    const char* caption;
    bool visible;
};

// Shared menu items; hidden ones are shown by the role, the rights or the brand's profile.
const MenuItemSpec kMenuItems[] = {
    {"mmSeciliurunleriFarkliCariyeaktar", "Seçili Ürünleri Farklı Cariye Aktar", false},
    {"mmStokHareket", "Stok Hareket", false},
    {"mmSiparisBakiye", "Stok Bazında Sipariş Bakiyelerini Göster", false},
    {"mmSiparisBakiyeCari", "Cari Bazında Sipariş Bakiyelerini Göster", false},
    {"mmBugungiren", "Bugün Giren Ürünler", false},
    {"mmEnCokSatan", "En Çok Satan Ürünler", false},
    {"mmMarkaSatis", "Marka Satış Analizi", false},
    {"mmMuadilleriniGoster", "Muadillerini Göster", true},
    {"mmAramaExcel", "Excel'e Aktar", false},
    {"mmSepetExcel", "Excel'e Aktar", false},
};

} // namespace

MainToolbar::MainToolbar(QMainWindow* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("MainToolbar"));
    tbrMain_ = new QToolBar(window);
    tbrMain_->setObjectName(QStringLiteral("tbrMain"));
    tbrMain_->setMovable(false);
    tbrMain_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    window->addToolBar(Qt::TopToolBarArea, tbrMain_);

    tbrYan_ = new QToolBar(window);
    tbrYan_->setObjectName(QStringLiteral("tbrYan"));
    tbrYan_->setMovable(false);
    tbrYan_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    window->addToolBar(Qt::LeftToolBarArea, tbrYan_);

    pageGroup_ = new QActionGroup(this);
    pageGroup_->setExclusive(true);
    for (const PageButtonSpec& spec : pageButtons()) {
        QAction* act = addAction(tbrMain_, QString::fromLatin1(spec.action),
                                 QString::fromLatin1(spec.button), QString::fromUtf8(spec.caption));
        act->setCheckable(true);
        act->setVisible(spec.visibleAtStart);
        pageGroup_->addAction(act);
        const QString page = QString::fromLatin1(spec.page);
        connect(act, &QAction::triggered, this, [this, page] { Q_EMIT pageRequested(page); });
    }
    action(QStringLiteral("actArama"))->setChecked(true);
    action(QStringLiteral("actSepet"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addAction(tbrMain_, QStringLiteral("actIstekOneri"), QStringLiteral("btnIstekOneri"),
              QStringLiteral("İstek Öneri"));

    for (const SideActionSpec& spec : kSideActions) {
        QAction* act = addAction(tbrYan_, QString::fromLatin1(spec.action),
                                 QString::fromLatin1(spec.button), QString::fromUtf8(spec.caption));
        act->setVisible(spec.visible);
        act->setEnabled(spec.enabled);
    }
    for (const MenuItemSpec& spec : kMenuItems) {
        addMenuItem(QString::fromLatin1(spec.name), QString::fromUtf8(spec.caption), spec.visible);
    }
}

QAction* MainToolbar::addAction(QToolBar* bar, const QString& action, const QString& button,
                                const QString& caption) {
    auto* act = new QAction(caption, window_);
    act->setObjectName(action);
    bar->addAction(act);
    if (QWidget* widget = bar->widgetForAction(act))
        widget->setObjectName(button);
    return act;
}

QAction* MainToolbar::addMenuItem(const QString& name, const QString& caption, bool visible) {
    auto* act = new QAction(caption, window_);
    act->setObjectName(name);
    act->setVisible(visible);
    act->setEnabled(visible);
    return act;
}

QAction* MainToolbar::action(const QString& name) const {
    return window_->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

QToolButton* MainToolbar::button(const QString& name) const {
    if (auto* found = tbrMain_->findChild<QToolButton*>(name))
        return found;
    return tbrYan_->findChild<QToolButton*>(name);
}

namespace {

QAction* actionOfButton(const QToolButton* button) {
    return button ? button->defaultAction() : nullptr;
}

} // namespace

void MainToolbar::setButtonVisible(const QString& name, bool visible) {
    if (QAction* act = actionOfButton(button(name)))
        act->setVisible(visible);
}

bool MainToolbar::isButtonVisible(const QString& name) const {
    const QAction* act = actionOfButton(button(name));
    return act && act->isVisible();
}

void MainToolbar::press(const QString& buttonName) {
    QAction* act = actionOfButton(button(buttonName));
    if (!act || !act->isCheckable())
        return;
    act->setChecked(true);
    for (const PageButtonSpec& spec : pageButtons()) {
        if (buttonName == QLatin1String(spec.button))
            Q_EMIT pageRequested(QString::fromLatin1(spec.page));
    }
}

QString MainToolbar::pressedButton() const {
    QAction* checked = pageGroup_->checkedAction();
    if (!checked)
        return {};
    const QWidget* widget = tbrMain_->widgetForAction(checked);
    return widget ? widget->objectName() : QString();
}

QAction* MainToolbar::addToRight(QWidget* widget) {
    if (!rightSpacer_) {
        auto* spacer = new QWidget(tbrMain_);
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        rightSpacer_ = tbrMain_->addWidget(spacer);
    }
    return tbrMain_->addWidget(widget);
}

} // namespace trelvanto::shell
