#pragma once
// The products a search found, in ap_Liste's order, kept as record numbers rather than rows:
// the grid asks for the codes of the rows it shows (codes(from, count)) and builds only those.
//
// The hits come from two indexes: the main one (a bitmap of its records) and a small one of the
// products changed since the main one was built. Every record of the small one knows where it
// falls among the main one's records, so both merge into one ordered list without comparing
// texts. A MatchList holds the indexes it came from, so it stays valid after the engine moves on
// to newer ones. Read-only once made; may be read from any thread.
#include "search/Bitmap.h"
#include "search/CatalogueIndex.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace trelvanto::search {

class MatchList {
public:
    MatchList() = default;
    // mainHits: records of main; extraHits: records of extra, ascending, with extraInsert[i] the
    // number of main's records that come before extra's record extraHits[i].
    MatchList(std::shared_ptr<const CatalogueIndex> main, Bitmap mainHits,
              std::shared_ptr<const CatalogueIndex> extra, std::vector<std::uint32_t> extraHits,
              std::vector<std::uint32_t> extraInsert);

    std::uint32_t size() const {
        return mainCount_ + static_cast<std::uint32_t>(extraHits_.size());
    }
    bool isEmpty() const { return size() == 0; }

    // The stock codes of the hits [from, from + count), fewer at the end of the list.
    QStringList codes(std::uint32_t from, std::uint32_t count) const;
    QStringList allCodes() const { return codes(0, size()); }

    // Keeps the hits whose code passes.
    void keep(const std::function<bool(const QString& code)>& passes);

private:
    void index();
    // Hits of main whose record is below `record`.
    std::uint32_t mainRank(std::uint32_t record) const;
    // The main record holding hit number k of main.
    std::uint32_t mainSelect(std::uint32_t k) const;
    // Where extra hit j stands in the merged list.
    std::uint32_t mergedPosition(std::size_t j) const;

    std::shared_ptr<const CatalogueIndex> main_;
    Bitmap mainHits_;
    std::vector<std::uint32_t> before_; // per bitmap word: hits in the words before it
    std::uint32_t mainCount_ = 0;
    std::shared_ptr<const CatalogueIndex> extra_;
    std::vector<std::uint32_t> extraHits_;
    std::vector<std::uint32_t> extraInsert_;
};

} // namespace trelvanto::search
