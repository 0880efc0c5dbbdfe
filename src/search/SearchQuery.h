#pragma once
// The criteria of one catalogue search in the form the index evaluates: the words of METIN as
// folded, corrected bytes, and the other criteria with the "not given" cases already decided
// (the rules are CatalogueMatcher's; see CatalogueMatcher.h).
#include "site/procedures/CatalogueMatcher.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace trelvanto::search {

struct QueryWord {
    std::string plain;    // the corrected word, folded, as UTF-8
    std::string stripped; // plain without code punctuation
    bool codeLike = false;
};

struct SearchQuery {
    std::vector<QueryWord> words;
    bool findsNothing = false; // a MUADIL or TAMAMLAYICI text that names nothing

    std::optional<QString> brand;           // MARKA, exactly
    std::optional<QString> categoryPattern; // ANAGRUP, a LIKE pattern
    std::optional<QString> categoryPrefix;  // ALTGRUP1
    std::optional<QString> altGroup2;       // ALTGRUP2, exactly
    std::optional<QString> vehicleMake;     // ARACMARKA
    std::optional<QString> vehicleModel;    // ARACMODEL
    int equivalence = 0;                    // MUADIL: the group, 0 when not given
    std::optional<QStringList> codes;       // TAMAMLAYICI: only these stock codes
    bool onlyNew = false;                   // YENI

    // Criteria on values that change all day: checked against the site for each search.
    QString stockState; // STOKDURUM's state code; empty restricts nothing
    bool campaign = false;
    QDate today;

    static SearchQuery compile(const site::MatchCriteria& criteria,
                               const QHash<QString, QString>& corrections);
};

} // namespace trelvanto::search
