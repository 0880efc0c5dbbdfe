#pragma once
// A generated catalogue of any size for comparing the engine with a plain reading of the
// matching rules: codes with punctuation, Turkish letters in both cases and the ERP's legacy
// letters, '%' and '_' in texts, NULLs where the columns allow them, OEM numbers, vehicles,
// categories, groups, new and inactive cards, running and finished campaigns, fixed stock
// states and search-word corrections. The same seed gives the same catalogue.
#include "db/Database.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <random>
#include <vector>

namespace trelvanto::search_test {

struct GeneratedProduct {
    QString code;
    QString name;
    std::optional<QString> maker;
    std::optional<QString> brand;
    std::optional<QString> category;
    std::optional<QString> altGroup2;
    int equivalence = 0;
    bool isNew = false;
    bool active = true;
    QString fixedState; // DURUM_KODU, "" for none
    QStringList oemCodes;
    std::vector<std::pair<QString, QString>> vehicles;
    bool campaignRunning = false;
    bool campaignOver = false;
};

struct Correction {
    QString right;
    QString wrong;
};

std::vector<GeneratedProduct> generateCatalogue(int count, unsigned seed);
const std::vector<Correction>& generatedCorrections();

// Writes the products, their details and the corrections into a migrated site, in one
// transaction. Campaigns run around `today`.
void insertCatalogue(db::Database& db, const std::vector<GeneratedProduct>& products,
                     const QDate& today);

// Pieces of text a user might type to find a product: parts of its name, codes, brand, OEM
// numbers, retyped with other letter cases, plain letters for Turkish ones, other punctuation.
QStringList typedVariants(const GeneratedProduct& product, std::mt19937& random);

} // namespace trelvanto::search_test
