#pragma once
// The per-user column settings of the result grid: the kl_ fields of the customer's row in
// tb_carisabit or of the representative's row in tb_plasiyer. Display settings have three
// states: 0 hidden (the user may switch it on), 1 shown, 2 locked (hidden, and the settings
// dialog does not offer it); NULL reads as 0 and any other value shows the column.
//
// Database errors propagate as db::DbError. GUI thread (the site connection's thread).
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
class TProperties;
} // namespace trelvanto::shell

namespace trelvanto::catalogue::layout {

// A display setting: its field and the caption of its row in the settings dialog (the discount
// rows take the site's discount captions instead).
struct DisplaySetting {
    const char* field;
    const char* caption;
    int discount = 0; // 1..7 for kl_isk1..kl_isk7
};

// The 31 display settings in the order of the dialog's rows.
const std::vector<DisplaySetting>& dialogSettings();
// The settings read by the grid: the dialog's plus kl_TedarikciDurum, which is set only in the
// database.
inline constexpr auto kSupplierStockSetting = "kl_TedarikciDurum";

// Whose row holds the settings: a customer's (tb_carisabit.cari_kod) or a representative's or
// office user's (tb_plasiyer.plasiyer_giris_kodu).
struct SettingsOwner {
    bool representative = false;
    QString code;
    // The customer acted for (CariKodu) for a customer; the sign-in code for a representative.
    static SettingsOwner of(const shell::TProgramUser& user);
};

// Whether a display setting's value shows its columns (1 and any value but 0, 2 and NULL).
bool settingShows(int value);

struct ColumnSettings {
    QString baslik;             // kl_baslik: caption of the selling-price column
    double carpan = 0;          // kl_carpan
    double iskCarpan = 0;       // kl_iskcarpan
    QHash<QString, int> values; // display settings by field name as written above; NULL as 0

    // A display setting's value; 0 for one that is not there.
    int value(const QString& field) const;
    bool shows(const QString& field) const { return settingShows(value(field)); }
};

// The settings as GetGridValues reads them (the code is bound, not written into the SQL);
// nullopt when the owner has no row.
std::optional<ColumnSettings> loadColumnSettings(db::Database& site, const SettingsOwner& owner);

// "Kaydet" of the settings dialog: writes kl_baslik, kl_carpan, kl_iskcarpan and the 31
// display settings of the dialog into the owner's row (kl_TedarikciDurum is not written).
// Returns the rows changed (0 when the owner has no row).
int saveColumnSettings(db::Database& site, const SettingsOwner& owner,
                       const ColumnSettings& settings);

// The settings dialog TfrmKolonAyar as data: what each row shows and what "Kaydet" writes.
class ColumnSettingsForm {
public:
    struct Row {
        QString field;
        QString caption;
        bool visible = false; // a locked setting (2) hides its row
        bool checked = false;
        int lockedValue = 2; // what a hidden row writes back
    };

    // Every row starts hidden at 2; the discount rows take the captions IskKolon1..7.
    explicit ColumnSettingsForm(const shell::TProperties& properties);

    // On showing: with the user's row, the group boxes take its texts and numbers, and each row
    // is checked by 1 (and any other showing value), unchecked by 0 or NULL, and hidden at 2.
    // Without a row everything stays as it started.
    void load(const std::optional<ColumnSettings>& stored);

    // What "Kaydet" writes: a visible row 1 when checked, else 0; a hidden row its 2.
    ColumnSettings result() const;

    QString baslik;
    double carpan = 0;
    double iskCarpan = 0;
    std::vector<Row> rows;

    Row* row(const QString& field);
};

// Reads the owner's row ("select * from ..."), as the dialog shows it.
std::optional<ColumnSettings> loadDialogSettings(db::Database& site, const SettingsOwner& owner);

} // namespace trelvanto::catalogue::layout
