/*
 * Builds the search panel's controls and grid layout, and moves criteria between those controls
 * and SearchCriteria. The constructor creates the controls under fixed object names, fills the
 * stock-status list and hides the profile-only controls. It also wires the buttons to the panel's
 * signals and installs the panel as event filter on its children, so Enter, label clicks and
 * double clicks are handled in one place. Choosing a main category or a vehicle make fills cmbAlt1
 * or cmbModel through the loadSubCategories and loadModels callbacks; the list setters and
 * setCriteria block those signals and reload what they need themselves. applyProfile later shows,
 * relabels or resizes controls found by object name.
 */
#include "catalogue/ui/SearchPanel.h"

#include "catalogue/ui/CatalogueIcons.h"
#include "common/TurkishText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalBlocker>

namespace trelvanto::catalogue::ui {

namespace {

// The stock state behind each cmbDurum item (S1..S7), for its icon.
const char* const kStateOfStatusItem[] = {"",    "1VAR", "2KRT", "3YOL",
                                          "4SU", "5YOK", "3ARA", "3MAL"};

// Sets the object name that applyProfile and findChild look controls up by, and hands the widget
// back so creating and naming fit in one expression.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Each list is sized for at least 14 characters plus room for an icon, not for its longest item,
// so long entries don't widen the layout columns.
QComboBox* comboBox(const char* name, QWidget* parent) {
    auto* combo = named(new QComboBox(parent), name);
    combo->setMinimumContentsLength(14);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

// The item with that text; with an empty text, no selection unless an empty item exists.
void selectText(QComboBox* combo, const QString& text) {
    // A text that isn't found also gives -1 from findText, which clears the selection rather than
    // keeping the previous one.
    combo->setCurrentIndex(combo->findText(text));
}

void appendItems(QComboBox* combo, const std::vector<ComboItem>& items) {
    for (const ComboItem& item : items)
        combo->addItem(item.description, item.value);
}

// With no selection (index -1) only the index is filled, and value and text keep ComboSelection's
// defaults; otherwise value is the item's data and text what the list shows.
ComboSelection selectionOf(const QComboBox* combo) {
    ComboSelection selection;
    selection.index = combo->currentIndex();
    if (selection.index >= 0) {
        selection.value = combo->currentData().toString();
        selection.text = combo->currentText();
    }
    return selection;
}

} // namespace

SearchPanel::SearchPanel(CatalogueIcons& icons, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlArama"));
    edtHizliArama_ = named(new QLineEdit(this), "edtHizliArama");
    cmbMarka_ = comboBox("cmbMarka", this);
    cmbAracMarka_ = comboBox("cmbAracMarka", this);
    cmbModel_ = comboBox("cmbModel", this);
    cmbDurum_ = comboBox("cmbDurum", this);
    cmbAna_ = comboBox("cmbAna", this);
    cmbAlt1_ = comboBox("cmbAlt1", this);
    cmbAlt2_ = comboBox("cmbAlt2", this);
    chkKmp_ = named(new QCheckBox(QStringLiteral("Kampanya"), this), "chkKmp");
    chkYeni_ = named(new QCheckBox(QStringLiteral("Yeni Ürün"), this), "chkYeni");
    chkLDYedek_ = named(new QCheckBox(this), "chkLDYedek");
    edtMuadil_ = named(new QLineEdit(this), "edtMuadil");
    edtTamamlayici_ = named(new QLineEdit(this), "edtTamamlayici");
    edtOrjinalKodu_ = named(new QLineEdit(this), "edtOrjinalKodu");
    edtGrupKodu_ = named(new QLineEdit(this), "edtGrupKodu");
    btnBul_ = named(new QPushButton(QStringLiteral("Bul"), this), "btnBul");
    auto* btnTemizle = named(new QPushButton(QStringLiteral("Temizle"), this), "btnTemizle");
    auto* btnOnceki = named(new QPushButton(QStringLiteral("<"), this), "btnOnceki");
    btnGorunum_ = named(new QPushButton(QStringLiteral("Katalog Görünüm"), this), "btnGorunum");
    auto* btnFirsat =
        named(new QPushButton(QStringLiteral("FIRSAT ÜRÜNLERİNİ GETİR"), this), "btnFirsat");
    btnOnceki->setToolTip(QStringLiteral("Önceki Aramalar"));
    btnOnceki->setFixedWidth(28);
    btnBul_->setDefault(true);
    btnTemizle->setToolTip(QStringLiteral("F3"));

    // setMainCategories removes only items from index 1 on, so this empty item stays first;
    // setCriteria treats index 0 like no selection.
    cmbAna_->addItem(QString(), QString()); // the design-time empty first item
    const std::vector<ComboItem>& states = stockStatusItems();
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Items map by position onto kStateOfStatusItem. Entry 0 is empty, so the first item gets
        // no icon, and items past the table's eight entries fall back to entry 0 and get none
        // either. The fourth item (i = 3), for example, gets the icon named "status/" followed by
        // entry 3.
        const char* state = kStateOfStatusItem[i < 8 ? i : 0];
        if (*state)
            cmbDurum_->addItem(icons.icon(QStringLiteral("status/") + QLatin1String(state)),
                               states[i].description, states[i].value);
        else
            cmbDurum_->addItem(states[i].description, states[i].value);
    }
    // Adding to an empty list selects its first item, so the selection is cleared: no stock status
    // is chosen until the user or setCriteria picks one.
    cmbDurum_->setCurrentIndex(-1);

    // These stay hidden unless an installation profile shows them through applyProfile.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{edtMuadil_, edtTamamlayici_, edtOrjinalKodu_, edtGrupKodu_,
                                         chkLDYedek_, btnGorunum_, btnFirsat})
        hidden->setVisible(false);

    // Captions are UTF-8 for the Turkish letters; the object names come from layout::label, so
    // profiles can find and relabel the labels.
    const auto label = [this](const char* name, const char* caption) {
        return named(new QLabel(QString::fromUtf8(caption), this), name);
    };
    // Columns 0 and 2 hold labels, 1 and 3 fields, 4 the flags and buttons. Column 5 has no widget
    // and, with stretch 2 against 1 for each field column, takes most of the spare width. Rows 0
    // to 3 hold the main criteria, row 4 the equivalent and complementary boxes.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    auto* quickRow = new QHBoxLayout;
    quickRow->addWidget(edtHizliArama_, 1);
    quickRow->addWidget(btnOnceki);
    grid->addWidget(label(layout::label::HizliArama, "Hızlı Arama"), 0, 0);
    grid->addLayout(quickRow, 0, 1);
    lblMarka_ = label(layout::label::Marka, "Tedarikçi");
    grid->addWidget(lblMarka_, 1, 0);
    grid->addWidget(cmbMarka_, 1, 1);
    grid->addWidget(label(layout::label::AracMarka, "Araç Marka"), 2, 0);
    grid->addWidget(cmbAracMarka_, 2, 1);
    grid->addWidget(label(layout::label::Model, "Araç Model"), 3, 0);
    grid->addWidget(cmbModel_, 3, 1);
    grid->addWidget(label(layout::label::Durum, "Stok Durumu"), 0, 2);
    grid->addWidget(cmbDurum_, 0, 3);
    grid->addWidget(label(layout::label::Ana, "Ürün Ana Kategori"), 1, 2);
    grid->addWidget(cmbAna_, 1, 3);
    // The manufacturer-part-number and group-code boxes share the sub-category rows: a profile
    // that shows them hides the lists.
    grid->addWidget(label(layout::label::Alt1, "Ürün Alt Kategori"), 2, 2);
    grid->addWidget(cmbAlt1_, 2, 3);
    grid->addWidget(edtOrjinalKodu_, 2, 3);
    grid->addWidget(label(layout::label::Alt2, "Alt Ürün Grubu 2"), 3, 2);
    grid->addWidget(cmbAlt2_, 3, 3);
    grid->addWidget(edtGrupKodu_, 3, 3);
    auto* flags = new QHBoxLayout;
    flags->addWidget(chkKmp_);
    flags->addWidget(chkYeni_);
    // This empty label next to chkLDYedek is hidden as well; a profile can name it to show it or
    // give it a caption.
    QLabel* dip = label(layout::label::LDYedek, "");
    dip->setVisible(false);
    flags->addWidget(dip);
    flags->addWidget(chkLDYedek_);
    flags->addStretch();
    grid->addLayout(flags, 0, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBul_);
    buttons->addWidget(btnTemizle);
    grid->addLayout(buttons, 1, 4);
    grid->addWidget(btnGorunum_, 2, 4);
    grid->addWidget(btnFirsat, 3, 4);
    grid->addWidget(edtMuadil_, 4, 1);
    grid->addWidget(edtTamamlayici_, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 2);

    // The buttons only forward their clicks as signals; what a search or a clearing does is up to
    // whoever connects.
    connect(btnBul_, &QPushButton::clicked, this, &SearchPanel::bulClicked);
    connect(btnTemizle, &QPushButton::clicked, this, &SearchPanel::temizleClicked);
    connect(btnOnceki, &QPushButton::clicked, this, &SearchPanel::oncekiClicked);
    connect(btnGorunum_, &QPushButton::clicked, this, &SearchPanel::gorunumClicked);
    connect(btnFirsat, &QPushButton::clicked, this, &SearchPanel::firsatClicked);
    // Only these two lists load dependent lists. The setters and setCriteria block them with
    // QSignalBlocker, so a change made in code starts no load.
    connect(cmbAna_, &QComboBox::currentIndexChanged, this, &SearchPanel::mainCategoryChanged);
    connect(cmbAracMarka_, &QComboBox::currentIndexChanged, this, &SearchPanel::vehicleMakeChanged);
    // Typed in capitals, the Turkish way (i becomes İ).
    connect(edtHizliArama_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited comes only from user edits, so the setText below doesn't re-enter this
        // lambda; unchanged text returns early.
        const QString upper = text::turkishUpper(text);
        if (upper == text)
            return;
        // Saved because setText moves the cursor to the end.
        const int cursor = edtHizliArama_->cursorPosition();
        edtHizliArama_->setText(upper);
        edtHizliArama_->setCursorPosition(cursor);
    });

    edtHizliArama_->installEventFilter(this);
    // findChildren is recursive, so labels such as lblMarka get the filter too, which the
    // supplier-list click needs. btnBul is left out so that Enter on it keeps its own handling.
    // Only children that exist at this point are covered.
    for (QWidget* control : findChildren<QWidget*>())
        if (control != btnBul_)
            control->installEventFilter(this);
}

// Qt calls this for each new connection to any of the panel's signals; only supplierListRequested
// changes the label, and eventFilter still checks for a receiver at each click.
void SearchPanel::connectNotify(const QMetaMethod& signal) {
    QFrame::connectNotify(signal);
    // The label offers the supplier list once something shows it.
    if (signal == QMetaMethod::fromSignal(&SearchPanel::supplierListRequested)) {
        lblMarka_->setToolTip(QStringLiteral("Tüm Liste için Tıklayınız"));
        lblMarka_->setCursor(Qt::PointingHandCursor);
    }
}

// Returning true consumes the event. A release on lblMarka is taken only while
// supplierListRequested has a receiver; otherwise it passes on.
bool SearchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblMarka_ && event->type() == QEvent::MouseButtonRelease &&
        isSignalConnected(QMetaMethod::fromSignal(&SearchPanel::supplierListRequested))) {
        Q_EMIT supplierListRequested();
        return true;
    }
    // Selects the whole quick-search text instead of just the word under the cursor.
    if (watched == edtHizliArama_ && event->type() == QEvent::MouseButtonDblClick) {
        edtHizliArama_->selectAll();
        return true;
    }
    // Enter in any filtered control that isn't a push button clicks Bul, provided Bul is the
    // default and enabled. SearchPage clears the default while the result grid has focus. Push
    // buttons keep their own Enter handling.
    if (event->type() == QEvent::KeyPress) {
        const int keyCode = static_cast<QKeyEvent*>(event)->key();
        // "Bul" is the panel's default button.
        if ((keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) && btnBul_->isDefault() &&
            btnBul_->isEnabled() && qobject_cast<QPushButton*>(watched) == nullptr) {
            btnBul_->click();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Blocked so the rebuild doesn't call mainCategoryChanged; the empty first item is kept, the
// selection is cleared, and cmbAlt1 keeps whatever it held.
void SearchPanel::setMainCategories(const std::vector<ComboItem>& categories) {
    const QSignalBlocker block(cmbAna_);
    while (cmbAna_->count() > 1)
        cmbAna_->removeItem(1);
    appendItems(cmbAna_, categories);
    cmbAna_->setCurrentIndex(-1);
}

// cmbMarka has no handler here, so nothing is blocked; clear() removes every item, so the list
// needs its own empty item if one is wanted.
void SearchPanel::setBrands(const QStringList& brands) {
    cmbMarka_->clear();
    cmbMarka_->addItems(brands);
    cmbMarka_->setCurrentIndex(-1);
}

// Blocked so the new list doesn't reload models; cmbModel keeps its present items until a make is
// chosen.
void SearchPanel::setVehicleMakes(const QStringList& makes) {
    const QSignalBlocker block(cmbAracMarka_);
    cmbAracMarka_->clear();
    cmbAracMarka_->addItems(makes);
    cmbAracMarka_->setCurrentIndex(-1);
}

// cmbAlt2 is filled only here, not from a choice in another list.
void SearchPanel::setSecondSubCategories(const std::vector<ComboItem>& items) {
    cmbAlt2_->clear();
    appendItems(cmbAlt2_, items);
    cmbAlt2_->setCurrentIndex(-1);
}

void SearchPanel::mainCategoryChanged() {
    // The empty first item, or no selection, leaves cmbAlt1 as it was. Otherwise the list is
    // emptied before loading, so a missing loader or a failed load leaves it empty.
    if (cmbAna_->currentText().isEmpty())
        return;
    cmbAlt1_->clear();
    cmbAlt1_->setCurrentIndex(-1);
    if (!loadSubCategories)
        return;
    try {
        // The loader gets the main category's item data, not its shown text. Only std::exception
        // is caught, and appendItems runs only after the loader returns, so a throw adds nothing.
        appendItems(cmbAlt1_, loadSubCategories(cmbAna_->currentData().toString()));
    } catch (const std::exception& error) {
        if (loadFailed)
            loadFailed(error);
    }
    // The first added item becomes selected, so the selection is cleared again.
    cmbAlt1_->setCurrentIndex(-1);
}

void SearchPanel::vehicleMakeChanged() {
    reloadModels(cmbAracMarka_->currentText());
}

// Clears first, so an empty make or a missing loader leaves an empty model list.
void SearchPanel::reloadModels(const QString& make) {
    cmbModel_->clear();
    cmbModel_->setCurrentIndex(-1);
    if (make.isEmpty() || !loadModels)
        return;
    try {
        cmbModel_->addItems(loadModels(make));
    } catch (const std::exception& error) {
        if (loadFailed)
            loadFailed(error);
    }
    cmbModel_->setCurrentIndex(-1);
}

// cmbDurum is stored by index only; the three category lists keep index, value and text; brand,
// make and model keep only their shown text.
SearchCriteria SearchPanel::criteria() const {
    SearchCriteria c;
    c.hizliArama = edtHizliArama_->text();
    c.marka = cmbMarka_->currentText();
    c.aracMarka = cmbAracMarka_->currentText();
    c.aracModel = cmbModel_->currentText();
    c.durumIndex = cmbDurum_->currentIndex();
    c.ana = selectionOf(cmbAna_);
    c.alt1 = selectionOf(cmbAlt1_);
    c.alt2 = selectionOf(cmbAlt2_);
    c.kampanya = chkKmp_->isChecked();
    c.yeni = chkYeni_->isChecked();
    c.muadil = edtMuadil_->text();
    c.tamamlayici = edtTamamlayici_->text();
    c.orjinalKodu = edtOrjinalKodu_->text();
    c.grupKodu = edtGrupKodu_->text();
    c.ldYedek = chkLDYedek_->isChecked();
    return c;
}

// Both signals stay blocked for the whole call. The models are reloaded explicitly here, while
// cmbAlt1 is never reloaded, only emptied or reselected.
void SearchPanel::setCriteria(const SearchCriteria& c) {
    const QSignalBlocker blockAna(cmbAna_);
    const QSignalBlocker blockMake(cmbAracMarka_);
    edtHizliArama_->setText(c.hizliArama);
    selectText(cmbMarka_, c.marka);
    // The models are reloaded only when the make differs or is empty. An empty make selects the
    // list's empty item if there is one and empties cmbModel; the same non-empty make keeps the
    // model list and only reselects the model.
    if (cmbAracMarka_->currentText() != c.aracMarka || c.aracMarka.isEmpty()) {
        selectText(cmbAracMarka_, c.aracMarka);
        reloadModels(cmbAracMarka_->currentText());
    }
    selectText(cmbModel_, c.aracModel);
    // Only the upper bound is checked: durumIndex 9 with eight items, for example, gives -1, no
    // selection.
    cmbDurum_->setCurrentIndex(c.durumIndex < cmbDurum_->count() ? c.durumIndex : -1);
    cmbAna_->setCurrentIndex(c.ana.index < cmbAna_->count() ? c.ana.index : -1);
    // Index 0 (the empty item) and -1 both empty cmbAlt1. Otherwise cmbAlt1 keeps its present
    // items and c.alt1.index applies to them: index 2 with five items selects the third, with one
    // item it clears the selection.
    if (cmbAna_->currentIndex() < 1)
        cmbAlt1_->clear();
    cmbAlt1_->setCurrentIndex(c.alt1.index < cmbAlt1_->count() ? c.alt1.index : -1);
    cmbAlt2_->setCurrentIndex(c.alt2.index < cmbAlt2_->count() ? c.alt2.index : -1);
    chkKmp_->setChecked(c.kampanya);
    chkYeni_->setChecked(c.yeni);
    chkLDYedek_->setChecked(c.ldYedek);
    edtMuadil_->setText(c.muadil);
    edtTamamlayici_->setText(c.tamamlayici);
    edtOrjinalKodu_->setText(c.orjinalKodu);
    edtGrupKodu_->setText(c.grupKodu);
}

// Each change names a control by object name, searched recursively; unknown names are skipped, and
// only the fields a change sets are applied.
void SearchPanel::applyProfile(const layout::BrandProfile& profile) {
    for (const layout::ControlChange& change : profile.searchPanel) {
        auto* control = findChild<QWidget*>(change.name);
        if (!control)
            continue;
        if (change.visible)
            control->setVisible(*change.visible);
        // A caption applies only to labels, check boxes and push buttons; line edits and lists
        // ignore it.
        if (change.caption) {
            if (auto* text = qobject_cast<QLabel*>(control))
                text->setText(*change.caption);
            else if (auto* box = qobject_cast<QCheckBox*>(control))
                box->setText(*change.caption);
            else if (auto* button = qobject_cast<QPushButton*>(control))
                button->setText(*change.caption);
        }
        if (change.width)
            control->setFixedWidth(*change.width);
    }
}

} // namespace trelvanto::catalogue::ui
