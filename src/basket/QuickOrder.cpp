/*
 * Turns a quick-order file into editable preview lines, checks each line and writes the included
 * ones to the basket. load reads the file, and preview matches the distinct codes in one
 * ap_DosyadanSiparis call. It then builds one line per file line and fills in what the basket
 * already holds. The setters edit a single line and keep completeBox only while boxOffered holds.
 * addToBasket refuses with no customer, no included line or any problem line; otherwise it sums
 * quantities per product and inserts or updates tb_sepet rows in one retried transaction.
 */
#include "basket/QuickOrder.h"

#include "basket/AddToBasketForm.h"
#include "basket/AddToBasketRules.h"
#include "basket/BasketLineWriter.h"
#include "basket/QuantityRules.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "db/Retry.h"
#include "db/Transaction.h"
#include "shell/ProgramUser.h"

#include <QSet>
#include <cmath>

namespace trelvanto::basket {

namespace {

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Accepts whole numbers from 1 to kMaxQuantity within 1e-9: 5.0000000001 passes, while 5.5 and 0
// fail.
bool wholeQuantity(double value) {
    return value >= 1 && value <= kMaxQuantity && std::abs(value - std::round(value)) < 1e-9;
}

} // namespace

const QuickOrderProduct* QuickOrderLine::product() const {
    // A product exists only for exactly one match; zero or several matches give null.
    return matches.size() == 1 ? &matches.front() : nullptr;
}

// The checks run in a fixed order: match count, then quantity presence, then whole range, then
// price, then multiple. A line with several matches therefore reports Several even when its
// quantity is bad.
LineProblem QuickOrderLine::problem() const {
    if (matches.empty())
        return LineProblem::Unknown;
    if (matches.size() > 1)
        return LineProblem::Several;
    // No parsed quantity but some text means the text did not parse, which is BadQuantity rather
    // than NoQuantity.
    if (!quantity)
        return quantityText.trimmed().isEmpty() ? LineProblem::NoQuantity
                                                : LineProblem::BadQuantity;
    if (!wholeQuantity(*quantity))
        return LineProblem::BadQuantity;
    switch (ruleBreach(*quantity, matches.front().minimum, matches.front().listeFiat)) {
    case RuleBreach::ZeroPrice:
        return LineProblem::ZeroPrice;
    case RuleBreach::NotMultiple:
        return LineProblem::NotMultiple;
    case RuleBreach::None:
        break;
    }
    return LineProblem::None;
}

QString QuickOrderLine::problemText() const {
    switch (problem()) {
    case LineProblem::None:
        return QStringLiteral("");
    case LineProblem::NoQuantity:
        return s("Miktar yok");
    case LineProblem::BadQuantity:
        return s("Miktar 1 ile 1.000.000 arasında tam sayı olmalı");
    case LineProblem::Unknown:
        return s("Ürün bulunamadı");
    case LineProblem::Several: {
        QStringList codes;
        for (const QuickOrderProduct& p : matches)
            codes.append(p.stokKodu);
        return s("Birden fazla ürün: ") + codes.join(QStringLiteral(", "));
    }
    case LineProblem::ZeroPrice:
        return s("Fiyatı sıfır olan ürün sipariş geçilemez");
    case LineProblem::NotMultiple:
        return ruleBreachText(RuleBreach::NotMultiple, matches.front().minimum);
    }
    return {};
}

bool QuickOrderLine::boxOffered() const {
    const QuickOrderProduct* p = product();
    // The box size is rounded up like the minimum; whether completion is offered is left to
    // rules::offersBoxCompletion.
    return p && quantity && wholeQuantity(*quantity) &&
           rules::offersBoxCompletion(*quantity, static_cast<int>(std::ceil(p->koliAdedi - 1e-9)));
}

double QuickOrderLine::storedQuantity() const {
    if (!quantity)
        return 0;
    // completeBox alone is not enough; it is checked against boxOffered again, so a flag that no
    // longer applies stores the typed quantity.
    if (completeBox && boxOffered())
        return rules::completedToBoxes(*quantity,
                                       static_cast<int>(std::ceil(product()->koliAdedi - 1e-9)));
    return *quantity;
}

QuickOrder::QuickOrder(db::Database& db, const shell::TProgramUser& user, Interaction& interaction)
    : db_(db), user_(user), interaction_(interaction) {}

bool QuickOrder::load(const QString& path) {
    const FileContents contents = readQuickOrderFile(path);
    if (!contents.ok()) {
        interaction_.inform(MessageKind::Caution, contents.error);
        return false;
    }
    preview(contents);
    return true;
}

QHash<QString, std::vector<QuickOrderProduct>> QuickOrder::match(const QStringList& codes) {
    QHash<QString, std::vector<QuickOrderProduct>> out;
    if (codes.isEmpty())
        return out;
    const db::RecordSet rows = db_.call(QStringLiteral("ap_DosyadanSiparis"),
                                        {{QStringLiteral("CARIKOD"), user_.CariKodu},
                                         {QStringLiteral("KODLAR"), codes.join(u'\n')}})
                                   .rows;
    // Columns are looked up once by name; the brace list below must follow QuickOrderProduct's
    // member order.
    const int aranan = rows.columnIndex(QStringLiteral("ARANAN"));
    const auto column = [&rows](const char* name) {
        return rows.columnIndex(QString::fromLatin1(name));
    };
    const int eslesme = column("ESLESME"), stok = column("STOK_KODU"), adi = column("STOK_ADI"),
              uretici = column("URETICI_KODU"), marka = column("MARKA"),
              minimum = column("BR1_PAYDA"), koli = column("BR2_PAYDA"), birim = column("OLCU_BR1"),
              liste = column("LISTE_FIAT"), net = column("NETMALIYET"),
              kdvli = column("KDVNETMALIYET"), durum = column("STOK_DURUM");
    for (int r = 0; r < rows.size(); ++r) {
        const auto text = [&](int c) { return rows.at(r, c).toString(); };
        const auto number = [&](int c) { return rows.at(r, c).toDouble(); };
        QuickOrderProduct p{text(stok),   text(adi),     text(uretici), text(marka),
                            text(birim),  text(durum),   text(eslesme), number(minimum),
                            number(koli), number(liste), number(net),   number(kdvli)};
        // Rows are grouped by ARANAN, the searched code, so one code can collect several products;
        // a code with no row is absent from the hash.
        out[text(aranan)].push_back(std::move(p));
    }
    return out;
}

void QuickOrder::refreshBasketQuantities() {
    QHash<QString, double> basket;
    const db::RecordSet rows =
        db_.query(QStringLiteral("SELECT stok_kodu, miktar FROM tb_sepet WHERE cari_kodu = :C"),
                  {{QStringLiteral("C"), user_.CariKodu}});
    for (const db::Row row : rows)
        basket.insert(row.text(QStringLiteral("stok_kodu")),
                      row.toDouble(QStringLiteral("miktar")));
    for (QuickOrderLine& line : lines_) {
        const QuickOrderProduct* p = line.product();
        // Lines without a single product, and products not in the basket, show 0.
        line.inBasket = p ? basket.value(p->stokKodu, 0) : 0;
    }
}

void QuickOrder::preview(const FileContents& contents) {
    QStringList codes;
    // Codes are deduplicated in first-seen order so the procedure receives each one once.
    QSet<QString> seen;
    for (const FileLine& line : contents.lines)
        if (!line.code.isEmpty() && !seen.contains(line.code)) {
            seen.insert(line.code);
            codes.append(line.code);
        }
    const QHash<QString, std::vector<QuickOrderProduct>> found = match(codes);
    lines_.clear();
    lines_.reserve(contents.lines.size());
    for (const FileLine& file : contents.lines) {
        QuickOrderLine line;
        line.row = file.row;
        line.code = file.code;
        line.quantityText = file.quantityText;
        line.quantity = file.quantity;
        // A missing key yields an empty vector, which problem() reports as Unknown.
        line.matches = found.value(file.code);
        lines_.push_back(std::move(line));
    }
    // preview replaces every line, so basket quantities are filled in only after all lines exist.
    refreshBasketQuantities();
}

void QuickOrder::setCode(int index, const QString& code) {
    // at throws std::out_of_range for an index outside the lines.
    QuickOrderLine& line = lines_.at(static_cast<std::size_t>(index));
    line.code = code.trimmed();
    // The code is matched alone; completeBox is reset because the new product may have a different
    // box size.
    line.matches = match({line.code}).value(line.code);
    line.completeBox = false;
    refreshBasketQuantities();
}

void QuickOrder::setQuantity(int index, const QString& text) {
    QuickOrderLine& line = lines_.at(static_cast<std::size_t>(index));
    line.quantityText = text.trimmed();
    line.quantity = parseQuantity(text);
    // completeBox is kept only while the new quantity still offers completion.
    if (!line.boxOffered())
        line.completeBox = false;
}

void QuickOrder::setIncluded(int index, bool included) {
    lines_.at(static_cast<std::size_t>(index)).included = included;
}

void QuickOrder::setCompleteBox(int index, bool complete) {
    QuickOrderLine& line = lines_.at(static_cast<std::size_t>(index));
    line.completeBox = complete && line.boxOffered();
}

int QuickOrder::dropProblemLines() {
    int dropped = 0;
    for (QuickOrderLine& line : lines_)
        if (line.included && line.problem() != LineProblem::None) {
            line.included = false;
            ++dropped;
        }
    return dropped;
}

int QuickOrder::includedCount() const {
    int count = 0;
    for (const QuickOrderLine& line : lines_)
        count += line.included ? 1 : 0;
    return count;
}

int QuickOrder::problemCount() const {
    int count = 0;
    for (const QuickOrderLine& line : lines_)
        count += line.included && line.problem() != LineProblem::None ? 1 : 0;
    return count;
}

std::optional<QuickOrder::Added> QuickOrder::addToBasket() {
    if (user_.CariKodu.trimmed().isEmpty()) {
        interaction_.inform(MessageKind::Caution,
                            s("Sepete eklemek için önce müşteri seçmelisiniz."));
        return std::nullopt;
    }
    if (includedCount() == 0) {
        interaction_.inform(MessageKind::Caution, s("Sepete eklenecek satır seçilmedi."));
        return std::nullopt;
    }
    // problemCount ignores unticked lines, so dropProblemLines lets this check pass.
    if (const int problems = problemCount(); problems > 0) {
        interaction_.inform(MessageKind::Caution,
                            s("%1 satırda sorun var. Sorunlu satırları düzeltiniz ya da "
                              "\"Al\" işaretini kaldırarak çıkarınız.")
                                .arg(problems));
        return std::nullopt;
    }
    // One entry per product, quantities summed, in the file's order.
    QStringList order;
    QHash<QString, double> quantities;
    for (const QuickOrderLine& line : lines_) {
        if (!line.included)
            continue;
        // product() is non-null here because no included line has a problem, which rules out zero
        // or several matches.
        const QString code = line.product()->stokKodu;
        if (!quantities.contains(code))
            order.append(code);
        // Two lines for one product with 6 and 4 become a single entry of 10; storedQuantity
        // already includes any box completion.
        quantities[code] += line.storedQuantity();
    }
    Added added;
    db::withRetry(db_, [&](db::Database& conn) {
        // Reset on each attempt so a retried transaction does not count twice.
        added = Added{};
        db::Transaction transaction(conn);
        QHash<QString, db::Row> existing;
        const db::RecordSet basket = conn.query(
            QStringLiteral("SELECT inckeyno, stok_kodu, cep_isk, sp_not, OZELFIYAT FROM tb_sepet "
                           "WHERE cari_kodu = :C"),
            {{QStringLiteral("C"), user_.CariKodu}});
        for (const db::Row row : basket)
            existing.insert(row.text(QStringLiteral("stok_kodu")), row);
        for (const QString& code : order) {
            BasketLine line = BasketLine::byUser(user_, code, quantities.value(code));
            const auto there = existing.constFind(code);
            if (there == existing.cend()) {
                insertBasketLine(conn, line);
                ++added.inserted;
                continue;
            }
            // An existing line keeps its discount, note and special price; it is updated with the
            // summed quantity and the user's columns from byUser.
            line.cepIsk = there->toDouble(QStringLiteral("cep_isk"));
            line.spNot = there->text(QStringLiteral("sp_not"));
            line.ozelFiyat = there->toDouble(QStringLiteral("OZELFIYAT"));
            updateBasketLine(conn, there->toInt(QStringLiteral("inckeyno")), line);
            ++added.updated;
        }
        transaction.commit();
    });
    // Refreshed after the write so the preview shows the new basket quantities; the message counts
    // products, not file lines.
    refreshBasketQuantities();
    interaction_.inform(MessageKind::Positive,
                        s("%1 ürün sepete eklendi.").arg(added.inserted + added.updated));
    return added;
}

} // namespace trelvanto::basket
