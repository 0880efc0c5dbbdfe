#pragma once
// The work area of the main window: the page control pgcWorkArea, whose tabs are hidden (the
// main toolbar switches it), with one page per area and, inside most, a page control of inner
// pages. The pages start empty; each feature puts its own widget into its page (install).
//
// Object names: pgcWorkArea; the pages tabArama, tabSepet, tabSiparis, tabStok, tabFinans,
// tabTeccat, tabKatalog, tabPlasiyer, tabSatisDestek, TabOemFiyatlar, tabOemWeb, tabSanalPOS,
// TabIade; the inner page controls pgcArama, pgcSiparis, pgcStok, pgcFinans, pgcPlasiyer,
// pgcSatisDestek, pgcSanalPos and their pages (see the table in MainPages.cpp).
//
// No page without its content: an inner page's tab shows only when it is wanted (its design,
// the settings, the rights) and a feature has installed its content; a page shows only when it
// or one of its inner pages has content. GUI thread only.
#include <QSet>
#include <QStringList>
#include <QTabWidget>

namespace trelvanto::shell {

// One inner page: object name, caption, and whether it is hidden at start.
struct InnerPageSpec {
    const char* name;
    const char* caption;
    bool hidden = false;
};

// One page of the work area and its inner pages (none for a plain page).
struct WorkAreaPageSpec {
    const char* name;
    const char* innerControl; // object name of the inner page control; nullptr: none
    std::vector<InnerPageSpec> inner;
    const char* firstInner = nullptr; // the inner page shown first
};

// The work area's pages in their order.
const std::vector<WorkAreaPageSpec>& workAreaPages();

class MainPages : public QTabWidget {
    Q_OBJECT
public:
    explicit MainPages(QWidget* parent = nullptr);

    // A page or inner page by object name; nullptr when there is none.
    QWidget* page(const QString& name) const;
    // The inner page control of a page; nullptr for a plain page.
    QTabWidget* innerPages(const QString& pageName) const;

    // Makes the page (or the page that holds the inner page) current; for an inner page its
    // page control shows it as well. An unknown name changes nothing.
    void showPage(const QString& name);
    QString currentPageName() const;
    // The current inner page of a page; "" for a plain page.
    QString currentInnerPageName(const QString& pageName) const;

    // Whether the tab of an inner page should show; it shows only once it has content.
    void setInnerPageVisible(const QString& name, bool visible);
    bool isInnerPageVisible(const QString& name) const;

    // Puts a feature's widget into a page (or inner page), filling it; `atTop` places it above
    // what the page holds (the customer-name bar of the search page). The page has content
    // from now on.
    void install(const QString& pageName, QWidget* content, bool atTop = false);
    // Whether a page, or for a work-area page any of its inner pages, has content.
    bool hasContent(const QString& name) const;

private:
    void updateTab(QWidget* innerPage);
    QWidget* owningPage(QWidget* page) const;
    QTabWidget* innerControlOf(QWidget* page) const; // nullptr for a page of the work area

    QSet<const QWidget*> first_;   // the inner page each page control shows first
    QSet<const QWidget*> wanted_;  // inner pages whose tab should show
    QSet<const QWidget*> content_; // pages and inner pages with installed content
};

} // namespace trelvanto::shell
