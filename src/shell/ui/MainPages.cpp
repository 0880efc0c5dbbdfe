/*
 * Builds the work area from the static table workAreaPages and decides what shows through three
 * sets: first_, wanted_ and content_. Every page and inner page starts as an empty widget with a
 * zero-margin vertical layout, and every inner tab starts hidden. install, setInnerPageVisible and
 * showPage all end in updateTab, which shows a tab only when it is both wanted and has content,
 * and moves its page control off a hidden current tab. Pages are found by object name with a
 * recursive findChild, so a repeated name would resolve to whichever child findChild meets first.
 */
#include "shell/ui/MainPages.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace trelvanto::shell {

// The function-local static is built once, on the first call. A nullptr inner control marks a
// plain page without inner pages. The third field of an inner entry marks a page hidden at start,
// which is then left out of wanted_.
const std::vector<WorkAreaPageSpec>& workAreaPages() {
    static const std::vector<WorkAreaPageSpec> pages{
        {"tabArama",
         "pgcArama",
         {{"tabStokListesi", "Stok Listesi"}, {"tabOemNumaralari", "OEM Numaraları"}},
         "tabStokListesi"},
        {"tabSepet", nullptr, {}},
        {"tabSiparis",
         "pgcSiparis",
         {{"tabOnaylanmamisSiparis", "Onaylanmamış Siparişler"},
          {"tabOnaylanmisSiparis", "Onaylanmış Siparişler"},
          {"tabTakipListesi", "Takip Edilecek Stok Listesi"},
          {"tab_SiparisBakiye", "Sipariş Bakiyeleri"}},
         "tabOnaylanmamisSiparis"},
        {"tabStok",
         "pgcStok",
         {{"tabBugunGiren", "Bugün Giren Ürünler"},
          {"tabEnCokSatan", "En Çok Satan Ürünler"},
          {"tabMarkaSatis", "Marka Satış Analizi"},
          {"tabAlinanUrunler", "Alınan Ürünler"}},
         "tabBugunGiren"},
        {"tabFinans",
         "pgcFinans",
         {{"tabCariHareket", "Cari Hareket"},
          {"tabYaslandirma", "Yaşlandırma Hesaplama", true},
          {"tabEvrakListesi", "Beklemedeki Evrak Listesi"},
          {"tabBaBs", "BA / BS"},
          {"tabBankaHesaplari", "Banka Hesapları"},
          {"tabKazanilanPuanlar", "Kazanılan Puanlar", true}},
         "tabCariHareket"},
        {"tabTeccat", nullptr, {}},
        {"tabKatalog", nullptr, {}},
        {"tabPlasiyer",
         "pgcPlasiyer",
         {{"tabPlsSiparisAnaliz", "Plasiyer Sipariş Analiz"},
          {"tabPlsBildirim", "Plasiyer Bildirim Ekranı"},
          {"tabTahsilatListesi", "Tahsilat Listesi"},
          {"tabHareketsizStok", "Hareketsiz Stok"},
          {"tabFiyatDegisen", "Fiyatı Değişen Ürünler"},
          {"tabMusteriSiparisBakiye", "Müşteri Sipariş Bakiyeleri"},
          {"tabTakipListesiKontrol", "Takip Listesi Kontrol"},
          {"tabSanalPosRaporu", "Sanal POS Raporu"},
          {"tabPlasiyerPrim", "Plasiyer Prim Hesabı"},
          {"tabBolgeYaslandirma", "Bölge Yaşlandırma Listesi"},
          {"tabPlsMarkaSatis", "Marka Satış Analizi"},
          {"tabTahsilatIadeAnaliz", "Tahsilat ve İade Analizi"},
          {"tabAramaSorgulama", "Arama Sorgulama"},
          {"tabOnline", "Online Müşteri"},
          {"tabBekleyenIrsaliye", "Bekleyen İrsaliyeler"}},
         "tabPlsSiparisAnaliz"},
        {"tabSatisDestek",
         "pgcSatisDestek",
         {{"tabSiparisOnay", "Sipariş Onay"},
          {"tabSiparisBakiyeIslem", "Sipariş Bakiye İşlemleri"},
          {"tabSevkeHazir", "Sevke Hazır"},
          {"tabSevkEdilemeyen", "Sevk Edilemeyen"},
          {"tabTumPlasiyerPrim", "Tüm Plasiyer Prim Hesabı"},
          {"tabKritikStok", "Kritik Stok Raporu"},
          {"tabSdMarkaSatis", "Marka Satiş Analizi"},
          {"tabSdBaBs", "BA - BS"},
          {"tabIslemler", "İşlemler"}},
         "tabSiparisOnay"},
        {"TabOemFiyatlar", nullptr, {}},
        {"tabOemWeb", nullptr, {}},
        {"tabSanalPOS",
         "pgcSanalPos",
         {{"tabSanalPosDuyuru", "Sanal Pos Duyuru"},
          {"tabPos", "Sanal Pos İşlem"},
          {"tabSanalPos2", "Sanal Pos 2", true},
          {"tabPosMakbuz", "Pos Makbuzları"}},
         "tabSanalPosDuyuru"},
        {"TabIade", nullptr, {}},
    };
    return pages;
}

namespace {

// install depends on this layout: it casts the page's layout to QVBoxLayout and does nothing when
// the cast fails.
QWidget* emptyPage(const QString& name, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return page;
}

} // namespace

MainPages::MainPages(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("pgcWorkArea"));
    // With the tab bar hidden, pages change only through setCurrentWidget in showPage.
    tabBar()->hide();
    setDocumentMode(true);
    for (const WorkAreaPageSpec& spec : workAreaPages()) {
        QWidget* outer = emptyPage(QString::fromLatin1(spec.name), this);
        if (spec.innerControl) {
            auto* inner = new QTabWidget(outer);
            inner->setObjectName(QString::fromLatin1(spec.innerControl));
            for (const InnerPageSpec& innerSpec : spec.inner) {
                QWidget* innerPage = emptyPage(QString::fromLatin1(innerSpec.name), inner);
                const int index = inner->addTab(innerPage, QString::fromUtf8(innerSpec.caption));
                // A page hidden at start stays unwanted until setInnerPageVisible(name, true) or
                // showPage adds it.
                if (!innerSpec.hidden)
                    wanted_.insert(innerPage);
                // Every inner tab starts hidden, wanted or not, because no page has content yet.
                inner->setTabVisible(index, false);
            }
            if (spec.firstInner)
                first_.insert(page(QString::fromLatin1(spec.firstInner)));
            outer->layout()->addWidget(inner);
        }
        // The caption stays empty because the tab bar is never shown.
        addTab(outer, QString());
    }
    // Starts on the first table entry, tabArama.
    setCurrentIndex(0);
}

// The empty-name guard matters because findChild with an empty name matches any QWidget child.
QWidget* MainPages::page(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    return findChild<QWidget*>(name);
}

// Only a page of this control qualifies. For a plain page, the direct-child search finds no
// QTabWidget and gives nullptr.
QTabWidget* MainPages::innerPages(const QString& pageName) const {
    QWidget* outer = page(pageName);
    if (!outer || indexOf(outer) < 0)
        return nullptr;
    return outer->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* MainPages::owningPage(QWidget* page) const {
    // Walks up the parents until it reaches one of this control's pages. That is the page itself
    // for a work-area page, and its holding page for an inner page.
    for (QWidget* w = page; w; w = w->parentWidget()) {
        if (indexOf(w) >= 0)
            return w;
    }
    return nullptr;
}

void MainPages::showPage(const QString& name) {
    QWidget* target = page(name);
    QWidget* outer = owningPage(target);
    // An unknown name has no owning page. A page, or an inner page, without content is never made
    // current.
    if (!outer || !hasContent(name))
        return;
    if (QTabWidget* inner = innerControlOf(target)) {
        // Showing an inner page also marks it wanted, so a tab hidden at start, such as
        // tabYaslandirma, appears once it has content. updateTab runs before setCurrentWidget
        // because it may itself move the current tab.
        wanted_.insert(target);
        updateTab(target);
        inner->setCurrentWidget(target);
    }
    setCurrentWidget(outer);
}

QString MainPages::currentPageName() const {
    return currentWidget() ? currentWidget()->objectName() : QString();
}

QString MainPages::currentInnerPageName(const QString& pageName) const {
    const QTabWidget* inner = innerPages(pageName);
    return inner && inner->currentWidget() ? inner->currentWidget()->objectName() : QString();
}

QTabWidget* MainPages::innerControlOf(QWidget* page) const {
    // An inner page sits in its page control's stack, whose parent is the control.
    if (!page || !page->parentWidget())
        return nullptr;
    auto* inner = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    // Excluding this control makes work-area pages return nullptr, since their stack's parent is
    // this control. The indexOf check rejects widgets whose grandparent is some unrelated tab
    // widget.
    if (!inner || inner == this || inner->indexOf(page) < 0)
        return nullptr;
    return inner;
}

void MainPages::setInnerPageVisible(const QString& name, bool visible) {
    QWidget* target = page(name);
    if (!innerControlOf(target))
        return;
    if (visible)
        wanted_.insert(target);
    else
        wanted_.remove(target);
    updateTab(target);
}

void MainPages::updateTab(QWidget* innerPage) {
    QTabWidget* inner = innerControlOf(innerPage);
    if (!inner)
        return;
    const int index = inner->indexOf(innerPage);
    // For example, in pgcFinans, if only tabEvrakListesi has content, the current index 0
    // (tabCariHareket) is hidden, so the loop below moves to index 2. When no tab is visible at
    // all, the current index stays where it is.
    const bool shown = wanted_.contains(innerPage) && content_.contains(innerPage);
    inner->setTabVisible(index, shown);
    // A page control shows its designated first page once that has content, and never rests on
    // a hidden tab: it moves on to the first shown one.
    if (shown && first_.contains(innerPage)) {
        inner->setCurrentIndex(index);
    } else if (!inner->isTabVisible(inner->currentIndex())) {
        for (int i = 0; i < inner->count(); ++i) {
            if (inner->isTabVisible(i)) {
                inner->setCurrentIndex(i);
                break;
            }
        }
    }
}

// An inner page counts only its own entry. A work-area page also counts any content_ entry whose
// owningPage is that page. const_cast is needed because indexOf and owningPage take non-const
// pointers.
bool MainPages::hasContent(const QString& name) const {
    const QWidget* target = page(name);
    if (!target)
        return false;
    if (content_.contains(target))
        return true;
    if (indexOf(const_cast<QWidget*>(target)) < 0)
        return false;
    for (const QWidget* withContent : content_) {
        if (owningPage(const_cast<QWidget*>(withContent)) == target)
            return true;
    }
    return false;
}

bool MainPages::isInnerPageVisible(const QString& name) const {
    QWidget* target = page(name);
    const QTabWidget* inner = innerControlOf(target);
    // Reports the tab's real visibility, which needs both wanted and content. It is false for
    // unknown names and for work-area pages.
    return inner && inner->isTabVisible(inner->indexOf(target));
}

// On a work-area page that has an inner control, bottom content goes below that control with
// stretch 1, and atTop content goes above it. Installing twice adds both widgets, while content_
// keeps a single entry.
void MainPages::install(const QString& pageName, QWidget* content, bool atTop) {
    QWidget* target = page(pageName);
    if (!target || !content)
        return;
    auto* layout = qobject_cast<QVBoxLayout*>(target->layout());
    if (!layout)
        return;
    if (atTop)
        layout->insertWidget(0, content);
    else
        layout->addWidget(content, 1);
    content_.insert(target);
    updateTab(target);
    // A page control shows its designated first page, or else its first page with content.
    if (QTabWidget* inner = innerControlOf(target)) {
        for (int i = 0; i < inner->count(); ++i) {
            if (inner->isTabVisible(i) && first_.contains(inner->widget(i))) {
                inner->setCurrentIndex(i);
                return;
            }
        }
        for (int i = 0; i < inner->count(); ++i) {
            if (inner->isTabVisible(i)) {
                inner->setCurrentIndex(i);
                return;
            }
        }
    }
}

} // namespace trelvanto::shell
