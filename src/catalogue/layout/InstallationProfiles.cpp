/*
 * Builds one brand's adjustment profile and applies its column changes to a grid. brandProfile
 * matches the brand string exactly and hands a default BrandProfile to that brand's builder. The
 * helpers below create ControlChange and ColumnChange entries whose unset optionals mean "leave
 * this property as it is". panelChange looks up searchPanel entries by control name, and
 * applyColumnChanges applies resultColumns or basketColumns to a ColumnLayout in list order.
 * Builders that assign a list replace it, while those that call push_back append to it, so the
 * order of statements inside a builder matters.
 */
#include "catalogue/layout/InstallationProfiles.h"

#include "shell/ProgramUser.h"

namespace trelvanto::catalogue::layout {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// show and hide set only visibility, relabel sets only the caption, and quickSearch400 sets only a
// width of 400 on the quick-search edit.
ControlChange show(const char* control) {
    return {s(control), true, std::nullopt, std::nullopt};
}
ControlChange hide(const char* control) {
    return {s(control), false, std::nullopt, std::nullopt};
}
ControlChange relabel(const char* control, const char* caption) {
    return {s(control), std::nullopt, s(caption), std::nullopt};
}
ControlChange quickSearch400() {
    return {QStringLiteral("edtHizliArama"), std::nullopt, std::nullopt, 400};
}

// Only the key is set, so applyColumnChanges leaves every other property of the matched column
// untouched.
ColumnChange column(const char* columnKey) {
    ColumnChange change;
    change.key = s(columnKey);
    return change;
}

// The category, vehicle and stock-status lists with their labels.
void hideCategories(BrandProfile& p, bool alsoMain) {
    // With alsoMain false the main category combo and its label stay, and only the two sub-level
    // pairs are hidden.
    if (alsoMain) {
        p.searchPanel.push_back(hide("cmbAna"));
        p.searchPanel.push_back(hide(label::Ana));
    }
    for (const char* control : {"cmbAlt1", label::Alt1, "cmbAlt2", label::Alt2})
        p.searchPanel.push_back(hide(control));
}
void hideVehicleAndStatus(BrandProfile& p) {
    for (const char* control :
         {"cmbAracMarka", label::AracMarka, "cmbModel", label::Model, "cmbDurum", label::Durum})
        p.searchPanel.push_back(hide(control));
}

void kolvex(BrandProfile& p) {
    p.menuItems.insert(s(item::StokHareket), true);
    // moveTo is a grid index, and the changes run in list order, so each move sees the layout that
    // the earlier moves left behind.
    ColumnChange oem = column(key::UreticiKodu);
    oem.moveTo = 2;
    oem.caption = s("OEM NO");
    ColumnChange engine = column(key::Aciklama);
    engine.visible = true;
    engine.caption = s("MOTOR HACMİ");
    engine.moveTo = 7;
    ColumnChange picture = column(key::Picture);
    picture.moveTo = 8;
    ColumnChange code = column(key::StokKodu);
    code.alignment = Qt::AlignCenter;
    p.resultColumns = {oem, engine, picture, code};
    // This assignment replaces searchPanel, which is empty on a fresh profile.
    p.searchPanel = {quickSearch400(), show("btnGorunum")};
}

void zirpe(BrandProfile& p) {
    p.menuItems.insert(s(item::StokHareket), true);
    p.searchPanel = {show("btnGorunum"), quickSearch400()};
    ColumnChange filter = column(key::Aciklama);
    filter.visible = true;
    filter.caption = s("MANN KODU");
    filter.moveTo = 5;
    p.resultColumns = {filter};
}

void tolpa(BrandProfile& p, const ProfileUser& user) {
    p.searchPanel = {show("btnGorunum"), quickSearch400()};
    p.menuItems.insert(s(item::StokHareket), true);
    // Users without bYedek stop here, so the rebinding, the basket changes and the euro format
    // below reach only bYedek users.
    if (!user.bYedek)
        return;
    // Such users see net euro amounts where others see VAT-inclusive lira amounts.
    ColumnChange name = column(key::StokAdi);
    // Rebinding the field keeps the column's key, caption and place and changes only its data
    // source. For example, the KdvNetMaliyet column then reads the net cost field.
    name.field = s("ORJINAL_KOD");
    ColumnChange cost = column(key::KdvNetMaliyet);
    cost.field = s(key::NetMaliyet);
    p.resultColumns = {name, cost};
    ColumnChange basketName = column(basket::ProductName);
    basketName.field = s("ORJINAL_KOD");
    ColumnChange basketPrice = column(basket::VatNetPrice);
    basketPrice.field = s("NETMALIYET");
    ColumnChange basketTotal = column(basket::VatNetTotal);
    basketTotal.field = s("NETTOPLAM");
    p.basketColumns = {basketName, basketPrice, basketTotal};
    // A false entry hides the basket export for these users.
    p.menuItems.insert(s(item::SepetExcel), false);
    // applyToResultGrid passes this to setMoneyFormat, which replaces the default lira format on
    // all four money columns.
    p.moneyFormat = s(",0.00 €;-,0.00 €");
}

void zorvi(BrandProfile& p, const ProfileUser& user) {
    p.menuItems.insert(s(item::SepetExcel), true);
    hideCategories(p, true);
    hideVehicleAndStatus(p);
    p.toolButtons.insert(s(item::SiparisIslemleri), true);
    p.toolButtons.insert(s(item::SepetSil), false);
    p.searchPanel.push_back(show("btnGorunum"));
    p.searchPanel.push_back(quickSearch400());
    p.compactSearchPanel = true;
    // There are six captions, one for each bucket column of the aging list.
    p.agingBucketCaptions = {s("[1,15]"),  s("[16,30]"), s("[31-45]"),
                             s("[46-60]"), s("[61-90]"), s("[91-360]")};
    ColumnChange price = column(key::Aciklama);
    price.visible = true;
    price.caption = s("fiyat değiştirme");
    // after is resolved when the change is applied, so the column lands right after raf_kodu
    // wherever that column stands at that moment.
    price.after = s(key::RafKodu);
    p.resultColumns = {price};
    // Other users get no entry at all, so the menu item keeps whatever state it has outside the
    // profile.
    if (user.representative)
        p.menuItems.insert(s(item::StokHareket), true);
}

void yepso(BrandProfile& p) {
    // Only the Alt1 and Alt2 combos are hidden. Their labels stay and are recaptioned for the two
    // edits shown below.
    for (const char* control : {"cmbAna", label::Ana, "cmbAlt1", "cmbAlt2"})
        p.searchPanel.push_back(hide(control));
    p.searchPanel.push_back(relabel(label::Alt1, "Orjinal Kodu"));
    p.searchPanel.push_back(relabel(label::Alt2, "Grup Kodu"));
    p.searchPanel.push_back(show("edtOrjinalKodu"));
    p.searchPanel.push_back(show("edtGrupKodu"));
}

// Hides the same two edits that yepso shows, along with every category, vehicle and status
// control.
void melduz(BrandProfile& p) {
    hideCategories(p, true);
    hideVehicleAndStatus(p);
    p.searchPanel.push_back(hide("edtOrjinalKodu"));
    p.searchPanel.push_back(hide("edtGrupKodu"));
}

void dravin(BrandProfile& p) {
    hideVehicleAndStatus(p);
    hideCategories(p, false);
    p.searchPanel.push_back(relabel(label::Marka, "Marka"));
    p.searchPanel.push_back(relabel(label::Ana, "Ürün Grubu"));
    p.searchPanel.push_back(relabel("chkKmp", "Kmp"));
    p.searchPanel.push_back(relabel("chkYeni", "Var"));
    p.searchPanel.push_back(show("chkLDYedek"));
    // This single entry both shows the label and recaptions it, which no single helper can do.
    p.searchPanel.push_back({s(label::LDYedek), true, s("Dip"), std::nullopt});
    p.searchPanel.push_back(show("btnFirsat"));
}

} // namespace

ProfileUser ProfileUser::of(const shell::TProgramUser& user) {
    // The brace order must match the members of ProfileUser: representative, userType, bYedek.
    return {user.isRepresentative(), user.KullaniciTipi, user.bYedek};
}

// The whole list is scanned and the last match kept, so when a control appears twice the later
// entry wins. The result is nullptr when there is no match.
const ControlChange* BrandProfile::panelChange(const QString& control) const {
    const ControlChange* found = nullptr;
    for (const ControlChange& change : searchPanel)
        if (change.name == control)
            found = &change;
    return found;
}

// Any other brand, including a different letter case such as "tolpa", returns the default profile
// with an empty name, which isEmpty reports as having no profile.
BrandProfile brandProfile(const QString& companyBr, const ProfileUser& user) {
    BrandProfile profile;
    if (companyBr == QLatin1String("Kolvex"))
        kolvex(profile);
    else if (companyBr == QLatin1String("Zirpe"))
        zirpe(profile);
    else if (companyBr == QLatin1String("TOLPA"))
        tolpa(profile, user);
    else if (companyBr == QLatin1String("Zorvi"))
        zorvi(profile, user);
    else if (companyBr == QLatin1String("Yepso"))
        yepso(profile);
    else if (companyBr == QLatin1String("melduz"))
        melduz(profile);
    else if (companyBr == QLatin1String("dravin"))
        dravin(profile);
    else
        return profile;
    profile.name = companyBr;
    return profile;
}

void applyColumnChanges(const std::vector<ColumnChange>& changes, ColumnLayout& columns) {
    for (const ColumnChange& change : changes) {
        // Keys the layout does not hold are skipped without error.
        grid::ColumnSpec* spec = columns.find(change.key);
        if (!spec)
            continue;
        if (change.field)
            spec->field = *change.field;
        if (change.caption)
            spec->caption = *change.caption;
        if (change.visible)
            spec->visible = *change.visible;
        if (change.alignment)
            spec->alignment = *change.alignment;
        // moveTo runs before after, so when a change sets both, the column ends up right after the
        // named column.
        if (change.moveTo)
            columns.move(change.key, *change.moveTo);
        if (!change.after.isEmpty())
            columns.moveAfter(change.key, change.after);
    }
}

void applyToResultGrid(const BrandProfile& profile, ResultGridLayout& grid) {
    applyColumnChanges(profile.resultColumns, grid.columns());
    // An unset format or legend text leaves the grid's current value in place.
    if (profile.moneyFormat)
        grid.setMoneyFormat(*profile.moneyFormat);
    if (profile.statusLegendText)
        grid.setStatusLegendText(*profile.statusLegendText);
}

} // namespace trelvanto::catalogue::layout
