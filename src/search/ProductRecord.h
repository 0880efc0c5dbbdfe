#pragma once
// What the catalogue index knows of one active product: the texts a quick search looks at and
// the values the other criteria compare (TB_STOKSABIT, its OEM numbers and its vehicles).
// Texts are as stored; NULL texts are empty, except the category, where NULL and '' differ.
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace trelvanto::search {

struct ProductRecord {
    QString code;                                      // STOK_KODU
    QString name;                                      // STOK_ADI
    QString maker;                                     // URETICI_KODU
    QString brand;                                     // MARKA
    std::optional<QString> category;                   // KATEGORI_KODU
    QString altGroup2;                                 // ALTGRUP2_KODU
    int equivalence = 0;                               // MUADILID
    bool isNew = false;                                // YENI = 'E'
    QStringList oemCodes;                              // TB_STOKOEM.OEM_KODU
    std::vector<std::pair<QString, QString>> vehicles; // TB_STOKARAC (make, model)
};

// The same facts as UTF-8 views into someone else's buffers (valid during one add()), for
// loading a whole catalogue without making a QString per value.
struct ProductBytes {
    std::string_view code;
    std::string_view name;
    std::string_view maker;
    std::string_view brand;
    std::optional<std::string_view> category;
    std::string_view altGroup2;
    int equivalence = 0;
    bool isNew = false;
    std::vector<std::string_view> oemCodes;
    std::vector<std::pair<std::string_view, std::string_view>> vehicles;
};

} // namespace trelvanto::search
