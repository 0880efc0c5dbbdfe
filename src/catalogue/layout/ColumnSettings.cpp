/*
 * Reads and writes the per-user kl_ column settings in the owner's tb_carisabit or tb_plasiyer
 * row, and models the settings dialog as plain data. The table and key column come from
 * SettingsOwner, and the owner's code is always bound as a parameter. The load functions turn the
 * first matching row into ColumnSettings. ColumnSettingsForm is built from dialogSettings(), is
 * filled by load() and then gives result(), which saveColumnSettings writes back. Display values
 * follow the three-state rule of settingShows.
 */
#include "catalogue/layout/ColumnSettings.h"

#include "db/Database.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"

namespace trelvanto::catalogue::layout {

namespace {

// Decodes as UTF-8 so that captions such as "Ürün Adı" keep their Turkish letters.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// The fields GetGridValues selects, in its order.
QStringList gridFields() {
    return {QStringLiteral("kl_baslik"),
            QStringLiteral("kl_carpan"),
            QStringLiteral("kl_iskcarpan"),
            QStringLiteral("kl_resim"),
            QStringLiteral("kl_stok_kodu"),
            QStringLiteral("kl_stok_adi"),
            QStringLiteral("kl_marka"),
            QStringLiteral("kl_arac"),
            QStringLiteral("kl_TedarikciDurum"),
            QStringLiteral("kl_birim"),
            QStringLiteral("kl_min_siparisadet"),
            QStringLiteral("kl_stok_durumu"),
            QStringLiteral("kl_bakiye"),
            QStringLiteral("kl_liste_fiyati"),
            QStringLiteral("kl_ureticikodu"),
            QStringLiteral("kl_stoknot"),
            QStringLiteral("kl_isk1"),
            QStringLiteral("kl_isk2"),
            QStringLiteral("kl_isk3"),
            QStringLiteral("kl_isk4"),
            QStringLiteral("kl_isk5"),
            QStringLiteral("kl_isk6"),
            QStringLiteral("kl_isk7"),
            QStringLiteral("kl_net_maliyet"),
            QStringLiteral("kl_kdv_dahil_net_maliyet"),
            QStringLiteral("kl_sizin_fiyatiniz"),
            QStringLiteral("kl_isk_fiat"),
            QStringLiteral("kl_muadil"),
            QStringLiteral("kl_tamamlayici"),
            QStringLiteral("kl_kampanya_fiyati"),
            QStringLiteral("kl_rafkodu"),
            QStringLiteral("kl_kampanya"),
            QStringLiteral("kl_dovizfiat"),
            QStringLiteral("kl_doviztipi"),
            QStringLiteral("KL_KOLIADEDI")};
}

// ownerTable and ownerKey must be used as a pair: tb_plasiyer goes with plasiyer_giris_kodu and
// tb_carisabit with cari_kod.
QString ownerTable(const SettingsOwner& owner) {
    return owner.representative ? QStringLiteral("tb_plasiyer") : QStringLiteral("tb_carisabit");
}

QString ownerKey(const SettingsOwner& owner) {
    return owner.representative ? QStringLiteral("plasiyer_giris_kodu")
                                : QStringLiteral("cari_kod");
}

// Only fields that are present in the row are inserted, so a missing field later reads as 0
// through ColumnSettings::value.
ColumnSettings fromRow(const db::Row& row, const QStringList& displayFields) {
    ColumnSettings settings;
    settings.baslik = row.text(QStringLiteral("kl_baslik"));
    settings.carpan = row.toDouble(QStringLiteral("kl_carpan"));
    settings.iskCarpan = row.toDouble(QStringLiteral("kl_iskcarpan"));
    for (const QString& field : displayFields)
        if (row.contains(field))
            settings.values.insert(field, row.toInt(field));
    return settings;
}

// Drops the first three fields (kl_baslik, kl_carpan, kl_iskcarpan), which are not display
// settings. This leaves 32 of the 35 fields: the 31 dialog settings plus kl_TedarikciDurum.
QStringList displayFieldsOf(const QStringList& fields) {
    return fields.mid(3);
}

} // namespace

// A function-local static, built once on first use. Its order sets the dialog's row order, and
// each entry's discount number picks an IskKolon caption.
const std::vector<DisplaySetting>& dialogSettings() {
    static const std::vector<DisplaySetting> settings{
        {"kl_resim", "Resim"},
        {"kl_stok_kodu", "Stok Kodu"},
        {"kl_stok_adi", "Ürün Adı"},
        {"kl_marka", "Marka"},
        {"kl_arac", "Araç"},
        {"kl_ureticikodu", "Üretici Kodu"},
        {"kl_muadil", "Muadil"},
        {"kl_stoknot", "Stok Not"},
        {"kl_tamamlayici", "Tamamlayıcı "},
        {"kl_birim", "Birim"},
        {"kl_min_siparisadet", "Min Sip. Adet"},
        {"KL_KOLIADEDI", "Koli Adet"},
        {"kl_stok_durumu", "Stok Durumu"},
        {"kl_bakiye", "Bakiye"},
        {"kl_kampanya", "Kampanya"},
        {"kl_liste_fiyati", "Liste Fiyatı"},
        {"kl_kampanya_fiyati", "Kampanya Fiyatı"},
        {"kl_dovizfiat", "Döviz Fiyatı"},
        {"kl_doviztipi", "Döviz Tipi"},
        {"kl_isk1", "", 1},
        {"kl_isk2", "", 2},
        {"kl_isk3", "", 3},
        {"kl_isk4", "", 4},
        {"kl_isk5", "", 5},
        {"kl_isk6", "", 6},
        {"kl_isk7", "", 7},
        {"kl_net_maliyet", "Net Maliyet"},
        {"kl_kdv_dahil_net_maliyet", "KDV Dahil Net Maliyet"},
        {"kl_sizin_fiyatiniz", "Sizin Fiyatınız"},
        {"kl_isk_fiat", "İsk. Fiyat"},
        {"kl_rafkodu", "Raf Kodu"},
    };
    return settings;
}

// Picks which account's row holds the settings. A representative is keyed by KullaniciKodu, and
// anyone else by CariKodu.
SettingsOwner SettingsOwner::of(const shell::TProgramUser& user) {
    if (user.isRepresentative())
        return {true, user.KullaniciKodu};
    return {false, user.CariKodu};
}

// Examples: 0 hides, 1 shows, 2 hides (locked), and 5 or -1 shows, because only 0 and 2 hide.
bool settingShows(int value) {
    return value != 0 && value != 2;
}

// Scans linearly and ignores case, because the keys keep the spelling of gridFields (for example
// KL_KOLIADEDI). A lookup for kl_koliadedi still finds that key.
int ColumnSettings::value(const QString& field) const {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    return 0;
}

std::optional<ColumnSettings> loadColumnSettings(db::Database& site, const SettingsOwner& owner) {
    // The column list and the table and key names are fixed strings put into the SQL. Only the
    // owner's code is a bound value.
    const QStringList fields = gridFields();
    const db::RecordSet rows =
        site.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :KOD")
                       .arg(fields.join(QStringLiteral(", ")), ownerTable(owner), ownerKey(owner)),
                   {{QStringLiteral("KOD"), owner.code}});
    // No row for this owner gives nullopt, which callers treat as every setting at 0.
    if (rows.isEmpty())
        return std::nullopt;
    // When several rows match, only the first is used.
    return fromRow(rows.row(0), displayFieldsOf(fields));
}

std::optional<ColumnSettings> loadDialogSettings(db::Database& site, const SettingsOwner& owner) {
    // By name: the account row also holds the passwords, which the client may not read.
    const db::RecordSet rows = site.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :kodu")
            .arg(gridFields().join(QStringLiteral(", ")), ownerTable(owner), ownerKey(owner)),
        {{QStringLiteral("kodu"), owner.code}});
    if (rows.isEmpty())
        return std::nullopt;
    return fromRow(rows.row(0), displayFieldsOf(gridFields()));
}

int saveColumnSettings(db::Database& site, const SettingsOwner& owner,
                       const ColumnSettings& settings) {
    // The three non-display fields are always written, even when they are empty or 0.
    QStringList assignments{QStringLiteral("kl_baslik = :kl_baslik"),
                            QStringLiteral("kl_carpan = :kl_carpan"),
                            QStringLiteral("kl_iskcarpan = :kl_iskcarpan")};
    db::Params params{{QStringLiteral("kl_baslik"), settings.baslik},
                      {QStringLiteral("kl_carpan"), settings.carpan},
                      {QStringLiteral("kl_iskcarpan"), settings.iskCarpan},
                      {QStringLiteral("kod"), owner.code}};
    // Only the dialog's 31 settings are assigned, so kl_TedarikciDurum keeps its stored value.
    // Each parameter is named after its field, for example ":KL_KOLIADEDI".
    for (const DisplaySetting& setting : dialogSettings()) {
        const QString field = QString::fromLatin1(setting.field);
        assignments.append(field + QStringLiteral(" = :") + field);
        // A field missing from settings.values writes 0, so an empty ColumnSettings resets all 31
        // display settings to hidden.
        params.set(field, settings.value(field));
    }
    return site.exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :kod")
            .arg(ownerTable(owner), assignments.join(QStringLiteral(", ")), ownerKey(owner)),
        params);
}

ColumnSettingsForm::ColumnSettingsForm(const shell::TProperties& properties) {
    // Indexed by discount - 1: kl_isk3 has discount 3 and takes IskKolon3. Rows with discount 0
    // use their own caption.
    const QString discountCaptions[] = {
        properties.IskKolon1, properties.IskKolon2, properties.IskKolon3, properties.IskKolon4,
        properties.IskKolon5, properties.IskKolon6, properties.IskKolon7};
    for (const DisplaySetting& setting : dialogSettings()) {
        Row row;
        row.field = QString::fromLatin1(setting.field);
        row.caption =
            setting.discount > 0 ? discountCaptions[setting.discount - 1] : s(setting.caption);
        rows.push_back(row);
    }
}

void ColumnSettingsForm::load(const std::optional<ColumnSettings>& stored) {
    // Without a stored row, every row stays hidden with lockedValue 2, so a later result() writes
    // 2 for all 31 settings.
    if (!stored)
        return;
    baslik = stored->baslik;
    carpan = stored->carpan;
    iskCarpan = stored->iskCarpan;
    for (Row& row : rows) {
        const int value = stored->value(row.field);
        // Example: 2 gives a hidden, unchecked row; 0 gives a visible, unchecked row; 5 gives a
        // visible, checked row. A stored 5 is therefore written back as 1.
        row.visible = value != 2;
        row.checked = settingShows(value);
    }
}

ColumnSettings ColumnSettingsForm::result() const {
    ColumnSettings out;
    out.baslik = baslik;
    out.carpan = carpan;
    out.iskCarpan = iskCarpan;
    // A hidden row writes its lockedValue and ignores checked, so the dialog cannot change a
    // setting locked at 2.
    for (const Row& row : rows)
        out.values.insert(row.field, row.visible ? (row.checked ? 1 : 0) : row.lockedValue);
    return out;
}

// Ignores case. The pointer points into rows and becomes invalid if rows reallocates.
ColumnSettingsForm::Row* ColumnSettingsForm::row(const QString& field) {
    for (Row& r : rows)
        if (r.field.compare(field, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

} // namespace trelvanto::catalogue::layout
