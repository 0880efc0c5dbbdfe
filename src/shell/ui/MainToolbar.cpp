/*
 * Builds the bars tbrMain (top) and tbrYan (left) and creates every page button and command from
 * two tables. Each QAction is kept in buttons_ or commands_ at the index of its enumeration value.
 * An entry is visible and enabled only while it is both wanted and provided: setPageHasContent
 * supplies "provided" for page buttons, provide() supplies it for commands. Page buttons form an
 * exclusive checkable group and emit pageRequested with their page's name. Menu items are bare
 * actions owned by the window and placed on no bar.
 */
#include "shell/ui/MainToolbar.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QSizePolicy>
#include <QToolBar>
#include <QToolButton>

namespace trelvanto::shell {

const std::vector<PageButtonSpec>& pageButtons() {
    // The order must match PageButton because pageAction indexes buttons_ by the enumeration
    // value. The last field becomes the entry's initial wanted flag.
    static const std::vector<PageButtonSpec> buttons{
        {PageButton::Arama, "btnArama", "actArama", "Arama", "tabArama", true},
        {PageButton::Sepet, "btnSepet", "actSepet", "Sepet", "tabSepet", true},
        {PageButton::Siparis, "btnSiparis", "actSiparis", "Sipariş", "tabSiparis", true},
        {PageButton::Stok, "btnStok", "actStok", "Stok", "tabStok", true},
        {PageButton::Finans, "btnFinans", "actFinans", "Finans", "tabFinans", true},
        {PageButton::Taccat, "btnTaccat", "actTaccat", "", "tabTeccat", false},
        {PageButton::Katalog, "btnKatalog", "actKatalog", "Kataloglar", "tabKatalog", true},
        {PageButton::Plasiyer, "btnPlasiyer", "actPlasiyer", "Plasiyer", "tabPlasiyer", false},
        {PageButton::SatisDestek, "btnSatisDestek", "actSatisDestek", "Satış Destek",
         "tabSatisDestek", false},
        {PageButton::OemFiyatlar, "btnOemFiyatlar", "actOemFiyatlar", "Oem Fiyatlar",
         "TabOemFiyatlar", false},
        {PageButton::SanalPos, "btnSanalPos", "actSanalPos", "Sanal Pos", "tabSanalPOS", false},
        {PageButton::Iade, "btnIade", "actIade", "İade", "TabIade", false},
    };
    return buttons;
}

namespace {

// Where a command's action goes: the top bar, the side bar, or no bar at all for a menu item.
enum class Place { MainBar, SideBar, Menu };

// wantedAtStart becomes the entry's initial wanted flag, and place decides between addAction and
// addMenuItem.
struct CommandSpec {
    Command id;
    Place place;
    const char* action;
    const char* button; // nullptr for menu items
    const char* caption;
    bool wantedAtStart;
};

// In the order of the Command enumeration.
const CommandSpec kCommands[] = {
    {Command::IstekOneri, Place::MainBar, "actIstekOneri", "btnIstekOneri", "İstek Öneri", true},
    {Command::UzaktanYardim, Place::SideBar, "actUzaktanYardim", "btnUzaktanYardim",
     "Uzaktan Yardım", true},
    {Command::Hakkinda, Place::SideBar, "actHakkinda", "btnHakkinda", "Hakkında", true},
    {Command::SifreDegistir, Place::SideBar, "actSifreDegistir", "btnSifreDegistir",
     "Şifre değiştir", true},
    {Command::TakipListesiDenetle, Place::SideBar, "actTakipListesiDenetle",
     "btnTakipListesiDenetle", "Takip Listesi Denetle", true},
    {Command::KisayolTuslari, Place::SideBar, "actKisayolTuslari", "btnKisayolTuslari",
     "Kısayol Tuşları", true},
    // Wanted at start-up for representatives and for customers with several accounts.
    {Command::CariSecim, Place::SideBar, "ackCariSecim", "btnCariRehber", "Cari Rehber", false},
    {Command::OrtalamaVade, Place::SideBar, "actOrtalamaVade", "btnOrtalamaVade",
     "Ortalama Vade Hesabı", true},
    // Representatives only.
    {Command::MusteriBilgileri, Place::SideBar, "actMusteriBilgileri", "btnMusteriBilgi",
     "Müşteri Bilgileri", false},
    {Command::SiparisIslemleri, Place::SideBar, "actSiparisIslemleri", "btnSiparisIslemleri",
     "Sipariş İşlemleri", false},
    // Shared menu items; hidden ones are wanted by the role, the rights or the brand's profile.
    {Command::SeciliurunleriFarkliCariyeaktar, Place::Menu, "mmSeciliurunleriFarkliCariyeaktar",
     nullptr, "Seçili Ürünleri Farklı Cariye Aktar", false},
    {Command::StokHareket, Place::Menu, "mmStokHareket", nullptr, "Stok Hareket", false},
    {Command::SiparisBakiye, Place::Menu, "mmSiparisBakiye", nullptr,
     "Stok Bazında Sipariş Bakiyelerini Göster", false},
    {Command::SiparisBakiyeCari, Place::Menu, "mmSiparisBakiyeCari", nullptr,
     "Cari Bazında Sipariş Bakiyelerini Göster", false},
    {Command::Bugungiren, Place::Menu, "mmBugungiren", nullptr, "Bugün Giren Ürünler", false},
    {Command::EnCokSatan, Place::Menu, "mmEnCokSatan", nullptr, "En Çok Satan Ürünler", false},
    {Command::MarkaSatis, Place::Menu, "mmMarkaSatis", nullptr, "Marka Satış Analizi", false},
    {Command::MuadilleriniGoster, Place::Menu, "mmMuadilleriniGoster", nullptr,
     "Muadillerini Göster", true},
    {Command::AramaExcel, Place::Menu, "mmAramaExcel", nullptr, "Excel'e Aktar", false},
    {Command::SepetExcel, Place::Menu, "mmSepetExcel", nullptr, "Excel'e Aktar", false},
};

// The enumeration value is used as a vector index, which holds only while the tables keep
// enumeration order.
std::size_t index(Command id) {
    return static_cast<std::size_t>(id);
}

std::size_t index(PageButton id) {
    return static_cast<std::size_t>(id);
}

// For a button a bar created from a QAction, defaultAction gives that action back. A null button
// gives nullptr.
QAction* actionOfButton(const QToolButton* button) {
    return button ? button->defaultAction() : nullptr;
}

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
        pageGroup_->addAction(act);
        const QString page = QString::fromLatin1(spec.page);
        connect(act, &QAction::triggered, this, [this, page] { Q_EMIT pageRequested(page); });
        // Entries start with provided false, so every page button is hidden and disabled until
        // setPageHasContent(true), even when it is visible at start.
        buttons_.push_back({act, spec.visibleAtStart, false});
        showIf(buttons_.back());
    }
    // setChecked does not emit triggered, so this start-up state sends no pageRequested.
    pageAction(PageButton::Arama)->setChecked(true);
    // The shortcut fires only while the action is enabled, and showIf ties enabled to shown.
    pageAction(PageButton::Sepet)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    for (const CommandSpec& spec : kCommands) {
        const QString caption = QString::fromUtf8(spec.caption);
        QAction* act = nullptr;
        // Menu items get no toolbar widget, so their spec's button stays unused.
        if (spec.place == Place::Menu)
            act = addMenuItem(QString::fromLatin1(spec.action), caption);
        else
            act = addAction(spec.place == Place::MainBar ? tbrMain_ : tbrYan_,
                            QString::fromLatin1(spec.action), QString::fromLatin1(spec.button),
                            caption);
        // Commands also start unprovided, and stay hidden until a feature calls provide().
        commands_.push_back({act, spec.wantedAtStart, false});
        showIf(commands_.back());
    }
}

QAction* MainToolbar::addAction(QToolBar* bar, const QString& action, const QString& button,
                                const QString& caption) {
    auto* act = new QAction(caption, window_);
    act->setObjectName(action);
    bar->addAction(act);
    // Naming the tool button that the bar created for the action lets button() find it by that
    // name.
    if (QWidget* widget = bar->widgetForAction(act))
        widget->setObjectName(button);
    return act;
}

QAction* MainToolbar::addMenuItem(const QString& name, const QString& caption) {
    auto* act = new QAction(caption, window_);
    act->setObjectName(name);
    return act;
}

void MainToolbar::showIf(Entry& entry) {
    // Enabled follows visible, so a hidden action cannot be triggered by its shortcut either.
    const bool shown = entry.wanted && entry.provided;
    entry.action->setVisible(shown);
    entry.action->setEnabled(shown);
}

QAction* MainToolbar::command(Command id) const {
    return commands_.at(index(id)).action;
}

QAction* MainToolbar::pageAction(PageButton id) const {
    return buttons_.at(index(id)).action;
}

QAction* MainToolbar::provide(Command id) {
    Entry& entry = commands_.at(index(id));
    entry.provided = true;
    showIf(entry);
    return entry.action;
}

bool MainToolbar::isProvided(Command id) const {
    return commands_.at(index(id)).provided;
}

void MainToolbar::want(Command id, bool shown) {
    Entry& entry = commands_.at(index(id));
    entry.wanted = shown;
    showIf(entry);
}

void MainToolbar::wantButton(PageButton id, bool shown) {
    Entry& entry = buttons_.at(index(id));
    entry.wanted = shown;
    showIf(entry);
}

void MainToolbar::setPageHasContent(PageButton id, bool hasContent) {
    Entry& entry = buttons_.at(index(id));
    // For a page button, "provided" means that its page has content.
    entry.provided = hasContent;
    showIf(entry);
}

QAction* MainToolbar::sharedMenuItem(const QString& name) const {
    // Relies on commands_ being in kCommands order, so index i matches in both. Names of toolbar
    // command actions return nullptr here.
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        if (kCommands[i].place == Place::Menu && name == QLatin1String(kCommands[i].action))
            return commands_[i].action;
    }
    return nullptr;
}

// Page buttons are checked first, by button or action name, then commands, and the first match
// wins. A menu item matches only by action name, because its button is nullptr. false reports an
// unknown name.
bool MainToolbar::wantNamed(const QString& name, bool shown) {
    for (const PageButtonSpec& spec : pageButtons()) {
        if (name == QLatin1String(spec.button) || name == QLatin1String(spec.action)) {
            wantButton(spec.id, shown);
            return true;
        }
    }
    for (const CommandSpec& spec : kCommands) {
        if (name == QLatin1String(spec.action) ||
            (spec.button && name == QLatin1String(spec.button))) {
            want(spec.id, shown);
            return true;
        }
    }
    return false;
}

// setChecked alone does not trigger the action, so pageRequested is emitted explicitly. Each id
// appears once in the table, so it is emitted once. This also works on a hidden button.
void MainToolbar::press(PageButton id) {
    QAction* act = pageAction(id);
    act->setChecked(true);
    for (const PageButtonSpec& spec : pageButtons()) {
        if (spec.id == id)
            Q_EMIT pageRequested(QString::fromLatin1(spec.page));
    }
}

QAction* MainToolbar::action(const QString& name) const {
    // Every action created here is a direct child of window_. Any other action directly under the
    // window with the same name can match as well.
    return window_->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

QToolButton* MainToolbar::button(const QString& name) const {
    if (auto* found = tbrMain_->findChild<QToolButton*>(name))
        return found;
    // tbrMain is searched first, so a name found on both bars resolves to the top one.
    return tbrYan_->findChild<QToolButton*>(name);
}

bool MainToolbar::isButtonVisible(const QString& name) const {
    // Visibility is read from the button's action, the same flag showIf sets.
    const QAction* act = actionOfButton(button(name));
    return act && act->isVisible();
}

// Only page button names are handled; command buttons and unknown names are ignored.
void MainToolbar::press(const QString& buttonName) {
    for (const PageButtonSpec& spec : pageButtons()) {
        if (buttonName == QLatin1String(spec.button))
            press(spec.id);
    }
}

QString MainToolbar::pressedButton() const {
    QAction* checked = pageGroup_->checkedAction();
    if (!checked)
        return {};
    // Returns the tool button's object name, not the action's, and an empty string when nothing is
    // checked.
    const QWidget* widget = tbrMain_->widgetForAction(checked);
    return widget ? widget->objectName() : QString();
}

QAction* MainToolbar::addToRight(QWidget* widget) {
    // The spacer is added only on the first call. Its expanding width pushes it and every later
    // widget to the right end, and those widgets follow in call order, so MainBars' card comes
    // before the clock.
    if (!rightSpacer_) {
        auto* spacer = new QWidget(tbrMain_);
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        rightSpacer_ = tbrMain_->addWidget(spacer);
    }
    return tbrMain_->addWidget(widget);
}

} // namespace trelvanto::shell
