#pragma once
// The matching rules of the catalogue search read as plainly as possible, product by product,
// over a generated catalogue held in memory: what the engine must find, in ap_Liste's order.
#include "GeneratedCatalogue.h"
#include "site/procedures/CatalogueMatcher.h"

namespace trelvanto::search_test {

class ReferenceCatalogue {
public:
    explicit ReferenceCatalogue(const std::vector<GeneratedProduct>& products);
    // The codes of the products the criteria find, in ap_Liste's order.
    QStringList search(const site::MatchCriteria& criteria) const;

private:
    struct Folded {
        QString name;
        QString brand;
        QStringList codes;    // stock code, manufacturer code, OEM numbers
        QStringList stripped; // the same without punctuation
    };
    const std::vector<GeneratedProduct>& products_;
    std::vector<Folded> folded_;
};

} // namespace trelvanto::search_test
