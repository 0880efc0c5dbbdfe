#pragma once
// Comparing rows the engine's side builds (ResultRows) with the rows of the site's procedure
// ap_Liste / ap_ListeNew for the same products: every column, value and value type.
#include "catalogue/CatalogueTestSite.h"

#include <string>

namespace trelvanto::search_test {

// ap_Liste's parameters for every active product, searched by `cariKod`.
inline db::Params allProducts(const QString& cariKod, bool representative) {
    db::Params p;
    for (const char* name : {"METIN", "MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA",
                             "ARACMODEL", "MUADIL", "TAMAMLAYICI", "STOKDURUM"}) {
        p.set(QString::fromLatin1(name), QStringLiteral(""));
    }
    p.set(QStringLiteral("METIN"), QStringLiteral(" "));
    p.set(QStringLiteral("CARIKOD"), cariKod);
    p.set(QStringLiteral("KMP"), false);
    p.set(QStringLiteral("YENI"), false);
    p.set(QStringLiteral("ISPLASIYER"), representative);
    return p;
}

// The same rows, values and value types; the failure names the row and column.
inline void expectSameRows(const db::RecordSet& expected, const db::RecordSet& built,
                           const std::string& what) {
    ASSERT_EQ(built.columns(), expected.columns()) << what;
    ASSERT_EQ(built.size(), expected.size()) << what;
    for (int r = 0; r < expected.size(); ++r) {
        for (int c = 0; c < expected.columnCount(); ++c) {
            const std::string where = what + " row " + std::to_string(r) + " (" +
                                      expected.at(r, 1).toString().toStdString() + ") column " +
                                      expected.columns().at(c).toStdString();
            EXPECT_EQ(built.at(r, c), expected.at(r, c)) << where;
            EXPECT_EQ(built.at(r, c).typeId(), expected.at(r, c).typeId()) << where;
        }
    }
}

} // namespace trelvanto::search_test
