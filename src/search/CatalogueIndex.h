#pragma once
// The in-memory index of a catalogue: every active product as one record, records numbered in
// the order ap_Liste returns them (folded stock code, then the code itself).
//
// Per record it keeps the folded searchable codes in one TextBlocks entry (the stock code, the
// manufacturer code and the OEM numbers as written, and their punctuation-free forms), and
// through dictionaries the name, brand, category, second sub-group, equivalence group and
// vehicles. Names repeat a lot in a parts catalogue (a part type with a vehicle), so a word is
// looked up once per distinct name and the name's records are taken from its postings.
//
// match() evaluates every criterion the index holds and returns the records found as a bitmap.
// Thread safety: a finished index is read-only; match() may run on several threads at once as
// long as each passes its own Lanes (or none).
#include "search/Bitmap.h"
#include "search/Postings.h"
#include "search/ProductRecord.h"
#include "search/SearchQuery.h"
#include "search/TextBlocks.h"

#include <QHash>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace trelvanto::search {

class CatalogueDetails;
class Lanes;

class CatalogueIndex {
public:
    // Takes products in any order, then sorts them.
    class Builder {
    public:
        Builder();
        ~Builder();
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;

        void reserve(std::size_t products);
        // A product with its OEM numbers and vehicles, or (for a whole catalogue) without them
        // and the details of all products given once by attachDetails.
        void add(const ProductRecord& product);
        void add(const ProductBytes& product);
        // The OEM numbers and vehicles by stock code; throws std::logic_error when products
        // already brought details of their own.
        void attachDetails(CatalogueDetails details);
        std::size_t size() const;
        // The lanes share the work; null builds on this thread.
        std::shared_ptr<const CatalogueIndex> finish(Lanes* lanes);

    private:
        struct State;
        // The records in the index's order (load indexes), and each product's details (kNone:
        // none).
        void orderRecords(Lanes* lanes, BigVector<std::uint32_t>& order,
                          BigVector<std::uint32_t>& detailsOf);
        // Room for the records' texts, in order: the product's own codes, then its OEM numbers;
        // then those of the records [from, to) put in place (lanes put slices side by side).
        void makeRoomForTexts(CatalogueIndex& index, const BigVector<std::uint32_t>& order,
                              const BigVector<std::uint32_t>& detailsOf,
                              TextBlocks::Builder& text) const;
        void putTexts(CatalogueIndex& index, const BigVector<std::uint32_t>& order,
                      const BigVector<std::uint32_t>& detailsOf, TextBlocks::Builder& text,
                      std::uint32_t from, std::uint32_t to) const;
        // The dictionaries with their postings, the vehicles and the new products.
        void layOutValues(CatalogueIndex& index, const BigVector<std::uint32_t>& order,
                          const BigVector<std::uint32_t>& detailsOf) const;

        std::unique_ptr<State> s_;
    };

    std::uint32_t size() const { return codes_.size(); }
    std::size_t bytes() const; // memory held

    // The stock code of a record, as stored.
    QString code(std::uint32_t record) const;
    // The record of a stock code (exact), if it has one.
    std::optional<std::uint32_t> find(const QString& code) const;
    // How many records come before the code in the index's order.
    std::uint32_t rankOf(const QString& code) const;

    // The records that meet the query's words and its criteria other than the stock state and
    // the campaign (those are the engine's).
    Bitmap match(const SearchQuery& query, Lanes* lanes) const;

    void write(BinaryWriter& out) const;
    // Throws CacheError on a damaged file.
    static std::shared_ptr<const CatalogueIndex> read(BinaryReader& in);

private:
    friend class Builder;

    std::string_view foldedCode(std::uint32_t record) const;
    std::string_view rawCodeBytes(std::uint32_t record) const;
    // <0, 0, >0: record against (folded, raw).
    int compareRecord(std::uint32_t record, std::string_view folded, std::string_view raw) const;
    void matchWord(const QueryWord& word, Bitmap& result, Lanes* lanes) const;
    Bitmap ofValues(const Postings& postings, const std::vector<std::uint32_t>& values) const;

    static constexpr std::uint8_t kCodeInB = 1;    // the code has no punctuation
    static constexpr std::uint8_t kRawDiffers = 2; // the stored code is not its folded form

    TextBlocks codes_;                      // one entry per record
    BigVector<std::uint8_t> flags_;       // per record
    BigVector<std::uint32_t> rawRecords_; // records whose code differs from its folded form,
    std::vector<QByteArray> rawCodes_;    // and their codes (UTF-8), in record order

    TextBlocks names_; // folded names, one entry per distinct name
    Postings byName_;
    QStringList brands_;   // distinct MARKA values
    TextBlocks brandText_; // folded brands, by brand number
    Postings byBrand_;
    QStringList categories_; // distinct non-null KATEGORI_KODU values
    Postings byCategory_;
    QStringList altGroups_;
    Postings byAltGroup_;
    BigVector<std::int32_t> equivalences_; // distinct MUADILID values above 0, ascending
    Postings byEquivalence_;
    std::vector<std::pair<QString, QString>> vehicles_; // distinct (make, model)
    Postings byVehicle_;
    Bitmap newOnes_;
};

} // namespace trelvanto::search
