// What users did on the site: baskets, orders waiting for the office (and a few transferred,
// failed, locked or deleted ones), payment requests, the follow list, collections and visits of
// representatives, and the search log.
#include "common/LockPassword.h"
#include "erp/ErpArithmetic.h"
#include "site/demo/DemoText.h"
#include "site/demo/SeedContext.h"
#include "site/procedures/CatalogueProceduresPricing.h"

#include <QSet>
#include <cmath>
#include <optional>
#include <utility>

namespace trelvanto::site::demo {

namespace {

// Shorthand for UTF-8 literals, used for every non-ASCII text and single-letter flag below.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// The lock password of a demo order ("1234") as the site keeps it: a salted digest, with a salt
// drawn from the seed so that the same seed gives the same data.
QString demoLockPassword(quint64 seed, std::size_t order) {
    // The stream is keyed by the model seed, the constant 63 and the order index, so each locked
    // order gets its own salt and the same seed reproduces it.
    DemoRandom r({seed, 63, static_cast<quint64>(order)});
    QByteArray salt;
    // Nine bytes, each drawn with below(256), form the salt handed to hashLockPassword with the
    // fixed password.
    for (int k = 0; k < 9; ++k)
        salt.append(static_cast<char>(r.below(256)));
    return hashLockPassword(QStringLiteral("1234"), salt);
}

QVariant conditionOf(const CustomerFacts& c) {
    // An empty condition code becomes a null QVariant, so every kosul_kodu or KOSULKODU column
    // below gets NULL rather than an empty string.
    return c.condition.isEmpty() ? QVariant() : QVariant(c.condition);
}

// The campaigns the catalogue seeded, by product: the one running on a day is the latest
// started (as the catalogue's pricing picks it).
class Campaigns {
public:
    // Reads every TB_KAMPANYA row once and groups the rows by STOK_KODU. Later lookups never touch
    // the database, so the campaigns must already be in it when a Campaigns is built.
    explicit Campaigns(db::Database& db) {
        for (const db::Row row :
             db.query(QStringLiteral("SELECT STOK_KODU, KAMPANYA_TIPI, KAMPANYA_FIAT, "
                                     "KAMPANYA_ORAN, BASLAMA_TARIHI, BITIS_TARIHI FROM "
                                     "TB_KAMPANYA"))) {
            // Fields are filled in Campaign's declaration order (kind, price, rate, from, to); the
            // price turns from lira into kuruş with llround, so 249.99 becomes 24999.
            byProduct_[row.text(QStringLiteral("STOK_KODU"))].push_back(
                {row.toInt(QStringLiteral("KAMPANYA_TIPI")),
                 std::llround(row.toDouble(QStringLiteral("KAMPANYA_FIAT")) * 100.0),
                 row.toDouble(QStringLiteral("KAMPANYA_ORAN")),
                 row.date(QStringLiteral("BASLAMA_TARIHI")),
                 row.date(QStringLiteral("BITIS_TARIHI"))});
        }
    }

    // The net price in kuruş of `conditionNet` (the list price after the condition's rates) on
    // `day`: the running campaign's price when it is lower.
    qint64 netPrice(const QString& product, qint64 conditionNet, const QDate& day) const {
        // With no campaign running on that day the condition price stands unchanged.
        const Campaign* running = runningOn(product, day);
        if (!running)
            return conditionNet;
        // Kind 1 offers the campaign's own fixed price; any other kind applies its rate to the
        // condition price, so 20000 kuruş at a rate of 15 gives llround(20000 × 85 / 100) = 17000.
        const qint64 offer =
            running->kind == 1
                ? running->price
                : std::llround(static_cast<double>(conditionNet) * (100.0 - running->rate) / 100.0);
        // A campaign never raises a price: a fixed campaign price above the condition net is
        // ignored.
        return std::min(conditionNet, offer);
    }

    // The first lira product (by code) whose running campaign undercuts what the customer's
    // condition makes of its list price on `day`: a net-price campaign when there is one.
    std::optional<ProductFacts> undercutting(const DemoModel& model, const CustomerFacts& c,
                                             const QDate& day) const {
        // The keys are sorted so that "first by code" does not depend on the hash's iteration
        // order.
        QStringList codes = byProduct_.keys();
        codes.sort();
        // The first pass accepts only kind-1 (fixed price) campaigns and the second any kind. A
        // rate campaign is therefore returned only when no fixed-price one undercuts.
        for (const bool netPriceOnly : {true, false}) {
            for (const QString& code : codes) {
                // The model index is taken from the code's last dot-separated section minus one,
                // so a code ending in ".17" maps to product 16. Codes that do not map back to
                // themselves, and non-lira products, are skipped.
                const ProductFacts p = model.product(code.section(u'.', -1).toLongLong() - 1);
                if (p.code != code || p.currency != 0)
                    continue;
                // The same condition price that write() uses for a line: the list price after all
                // seven of the customer's rates for the product's brand.
                const qint64 conditionNet =
                    afterDiscounts(p.listPrice, model.ratesForCustomer(c, p.brand), 7);
                const Campaign* running = runningOn(code, day);
                // The campaign price must be strictly lower; one that only equals the condition
                // price does not count.
                if (running && (running->kind == 1 || !netPriceOnly) &&
                    netPrice(code, conditionNet, day) < conditionNet)
                    return p;
            }
        }
        // When no lira product qualifies, the caller falls back to random products for every line.
        return std::nullopt;
    }

private:
    // One TB_KAMPANYA row, with its price in kuruş; from and to are both inclusive in runningOn.
    struct Campaign {
        int kind = 0;
        qint64 price = 0; // kuruş
        double rate = 0;
        QDate from;
        QDate to;
    };
    // Of the campaigns whose [from, to] contains the day, picks the latest start. On equal start
    // dates the earlier row stays, because the comparison is strict.
    const Campaign* runningOn(const QString& product, const QDate& day) const {
        const auto found = byProduct_.constFind(product);
        if (found == byProduct_.cend())
            return nullptr;
        const Campaign* running = nullptr;
        for (const Campaign& c : *found) {
            if (c.from <= day && day <= c.to && (!running || c.from > running->from))
                running = &c;
        }
        return running;
    }

    // The returned Campaign pointers point into these vectors and remain valid because nothing is
    // added to them after construction.
    QHash<QString, std::vector<Campaign>> byProduct_;
};

// How a site order is described before it is written.
struct OrderPlan {
    // Index into the DemoModel's customers.
    int customer = 0;
    // When set, the sender and plasiyer code are the customer's representative, and its lines may
    // get a pocket discount or a special price.
    bool byRepresentative = false;
    int terminal = 1;
    // "E" marks the order transferred, so ERP rows are written for it. "S" sets the approver and
    // "X" the transferring user to OFIS. Any state other than "H" gets an approval time.
    QString state = QStringLiteral("H"); // onaylanmis
    bool accountingApproved = false;
    bool locked = false;
    // Goes into the first general rate of the totals and into genel_isk1o and each detail's
    // genel_isk1; 3 means 3 %.
    int generalDiscount = 0;   // percent
    bool campaignLine = false; // its first line is a product whose campaign is the price
    // Passed to ctx.moment as the day of placing; -1 is one day earlier than 0.
    int dayOffset = -1;
    QString note;
    // Written to HATAACK; an empty text gives NULL.
    QString error;
};

// Writes the planned site orders with their details and, for transferred ones, the matching ERP
// rows. Numbers run consecutively above the identity base read at construction.
class SiteOrders {
public:
    // base_ is read once here. number(n) is base_ + n + 1, and seedPaymentRequests relies on the
    // same numbering, so plan n always receives that number.
    explicit SiteOrders(SeedContext& ctx)
        : ctx_(ctx),
          base_(ctx.identityBase(QStringLiteral("tb_siparis"), QStringLiteral("siparis_no"))) {}

    void write(const std::vector<OrderPlan>& plans);
    // Counts a row per header and detail, plus two per line and two more per transferred order for
    // the ERP rows.
    qint64 rows() const { return rows_; }
    // The number the n-th planned order got.
    qint64 number(int n) const { return base_ + n + 1; }

private:
    // A reference: the SeedContext must outlive this object.
    SeedContext& ctx_;
    qint64 base_;
    qint64 rows_ = 0;
};

// Creates all six inserters first. For each plan it then picks the lines, prices them, totals
// them, and writes the header and details. Transferred orders also get the ERP header,
// explanation, lines and waiting rows, and finish runs on every inserter at the end.
void SiteOrders::write(const std::vector<OrderPlan>& plans) {
    // Each add() below passes its values in this column order, so a new column needs a value at
    // the same position in every headers->add.
    auto headers =
        ctx_.inserter(QStringLiteral("tb_siparis"),
                      {"siparis_no",   "cari_kodu",   "kayit_carikodu", "kayit_tarih",
                       "tarih",        "plasiyermi",  "plasiyer_kodu",  "terminal_no",
                       "gonderen_id",  "kosul_kodu",  "siparis_not",    "brut_toplam",
                       "iskonto",      "genel_isk1t", "genel_isk1o",    "kdv",
                       "genel_toplam", "SEVKTIPI",    "SEVKFIRMA",      "SUBE_KODU",
                       "DEPO_KODU",    "ISNAKLIYE",   "NAKLIYE_TUTAR",  "onaylanmis",
                       "onay_tarih",   "onaylayan",   "muhasebe_onay",  "siparis_yanit",
                       "aktaran",      "entegre",     "entegre_no",     "HATAACK",
                       "kilitli",      "kilit_sifre", "kilit_aciklama", "kilit_kullanici"});
    auto details = ctx_.inserter(
        QStringLiteral("tb_siparisdetay"),
        {"siparis_no",  "sira",       "kayit_tarih", "cari_kodu", "kosul_kodu", "stok_kodu",
         "miktar",      "liste_fiat", "brutfiyat",   "isk1",      "isk2",       "isk3",
         "isk4",        "isk5",       "isk6",        "netfiyat",  "kdv_orani",  "doviz_tipi",
         "genel_isk1",  "cep_isk",    "OZELFIYAT",   "DEPO_KODU", "kayit_id",   "gonderen_id",
         "terminal_no", "sp_not"});
    details->sendAfter(*headers);
    auto waiting = ctx_.inserter(QStringLiteral("tb_siparis_temp"),
                                 {"siparis_no", "stok_kodu", "cari_kodu", "miktar", "kayit_tarih"});
    auto erpOrders = ctx_.inserter(QStringLiteral("TBLSIPAMAS"),
                                   {"SUBE_KODU", "FTIRSIP",      "FATIRS_NO",     "CARI_KODU",
                                    "TARIH",     "SIPARIS_TEST", "TIPI",          "ACIKLAMA",
                                    "KOSULKODU", "PLA_KODU",     "KDV_DAHILMI",   "FATKALEM_ADEDI",
                                    "BRUTTUTAR", "SAT_ISKT",     "GEN_ISK1O",     "GEN_ISK1T",
                                    "KDV",       "GENELTOPLAM",  "KAYITYAPANKUL", "KAYITTARIHI"});
    // Loaded once for all orders; each line's net price and the campaign-line choice read from it.
    const Campaigns campaigns(ctx_.db);
    auto erpLines = ctx_.inserter(
        QStringLiteral("TBLSIPATRA"),
        {"STOK_KODU",    "FISNO",        "STHAR_FTIRSIP", "STRA_SIPKONT",   "STHAR_GCKOD",
         "STHAR_HTUR",   "STHAR_TARIH",  "STHAR_TESTAR",  "STHAR_GCMIK",    "STHAR_BF",
         "STHAR_NF",     "STHAR_KDV",    "STHAR_SATISK",  "STHAR_SATISK2",  "STRA_SATISK3",
         "STRA_SATISK4", "STRA_SATISK5", "STRA_SATISK6",  "STHAR_ACIKLAMA", "STHAR_CARIKOD",
         "FIRMA_DOVTUT", "SUBE_KODU",    "DEPO_KODU",     "KOSULKODU",      "PLASIYER_KODU"});
    auto explanations =
        ctx_.inserter(QStringLiteral("TBLFATUEK"), {"FKOD", "FATIRSNO", "CKOD", "SUBE_KODU",
                                                    "ACIK3", "ACIK4", "ACIK8", "ACIK11"});

    // rates holds the customer's condition rates with slot 4 overwritten by the pocket discount;
    // net and special are in kuruş, and special is 0 when none applies.
    struct Detail {
        ProductFacts product;
        int quantity;
        std::array<int, 7> rates;
        qint64 net;
        qint64 special;
        QString note;
        pricing::LineForm form{}; // how the line travels to the ERP (pricing::lineForm)
    };
    for (std::size_t n = 0; n < plans.size(); ++n) {
        const OrderPlan& plan = plans[n];
        const qint64 number = this->number(static_cast<int>(n));
        const CustomerFacts c = ctx_.model.customer(plan.customer);
        // A per-order stream (seed, 61, n), so an order's time, line count, products and flags
        // come out the same for the same seed whatever the other orders draw.
        DemoRandom r({ctx_.model.seed(), 61, static_cast<quint64>(n)});
        // The placing time is drawn in seconds between 8 × 3600 and 18 × 3600, that is 08:00 to
        // 18:00.
        const QDateTime placed = ctx_.moment(plan.dayOffset, r.between(8 * 3600, 18 * 3600));
        const QString sender = plan.byRepresentative ? c.representative : c.code;

        std::vector<Detail> lines;
        QSet<QString> used;
        const int count = r.between(2, 6);
        // Only plans with campaignLine ask for an undercutting product on the order's date; when
        // none is found, every line is random.
        std::optional<ProductFacts> first =
            plan.campaignLine ? campaigns.undercutting(ctx_.model, c, placed.date()) : std::nullopt;
        while (static_cast<int>(lines.size()) < count) {
            // std::exchange hands the campaign product over once and clears it, so only the first
            // line takes it.
            const ProductFacts p = first
                                       ? *std::exchange(first, std::nullopt)
                                       : ctx_.model.randomProduct(r, stateBit(kStateInStock) |
                                                                         stateBit(kStateCritical) |
                                                                         stateBit(kStateOnTheWay));
            // A product already on the order is redrawn, and the loop goes on until count distinct
            // products are in.
            if (used.contains(p.code)) {
                continue;
            }
            used.insert(p.code);
            std::array<int, 7> rates = ctx_.model.ratesForCustomer(c, p.brand);
            // Pocket discounts (3 %) and special prices occur only on orders by a representative.
            const int pocket = plan.byRepresentative && r.chance(30) ? 3 : 0;
            // The special price truncates in integer kuruş: a list price of 12345 gives 12345 × 70
            // / 100 = 8641.
            const qint64 special =
                plan.byRepresentative && r.chance(10) ? p.listPrice * 70 / 100 : 0;
            // The condition's price, or a running campaign's when lower; then the
            // representative's pocket discount; a special price replaces them all.
            qint64 net =
                campaigns.netPrice(p.code, afterDiscounts(p.listPrice, rates, 7), placed.date());
            // Rounds half up: 10000 becomes 9700, and 3333 becomes (323301 + 50) / 100 = 3233.
            if (pocket > 0)
                net = (net * (100 - pocket) + 50) / 100;
            if (special > 0)
                net = special;
            // Slot 4 now serves only as cep_isk in the detail row; the ERP form below never reads
            // it.
            rates[4] = pocket; // kept as the line's pocket discount (cep_isk)
            lines.push_back({p, p.minQty * r.between(1, 8), rates, net, special,
                             r.chance(15) ? u8("Acil lazım") : QString()});
            // Only the first four condition rates go to lineForm. The pocket discount and any
            // special price reach the form only through net.
            std::array<double, 7> conditionRates{};
            for (std::size_t k = 0; k < 4; ++k) {
                conditionRates[k] = rates[k]; // the pocket discount is in the net price
            }
            // lineForm takes lira (kuruş / 100) and returns the gross price and rates that the
            // detail, ERP line and totals all use.
            lines.back().form = pricing::lineForm(p.listPrice / 100.0, conditionRates, net / 100.0);
        }
        // The totals as the ERP works them out from the lines' forms and the order's general
        // discount (erp/ErpArithmetic.h), kept to 4 decimals as the transfer and the order
        // detail's recompute keep them.
        erp::MoneyTotals money;
        // Only the first general rate carries the plan's percent; the other two are 0.
        const erp::GeneralRates generalRates{static_cast<double>(plan.generalDiscount), 0, 0};
        for (const Detail& d : lines) {
            // The totals are built from the same form gross and chained price the rows carry, so
            // the header totals and the lines agree.
            money.add(erp::lineMoney(d.quantity, d.form.gross,
                                     erp::chainPrice(d.form.gross, d.form.rates), d.product.vat,
                                     false, generalRates));
        }
        const double gross = money.gross;
        const double discount = money.discount();
        const double vat = money.vat;
        const double general = money.general[0];
        const double total = money.total();
        // Freight is charged when gross minus discount is under 1500: 1600 − 200 = 1400 gets the
        // 15000-kuruş charge.
        const bool freight = gross - discount < 1500; // under the carriage limit
        const qint64 freightAmount = freight ? 15000 : 0;
        // Only state "E" counts as transferred and draws an ERP document number.
        const bool transferred = plan.state == QLatin1String("E");
        const QString erpNumber =
            transferred ? ctx_.nextDocumentNumber(QStringLiteral("6"), QStringLiteral("B"))
                        : QString();
        // Three hours after placing; used as the approval time, the ERP date and the waiting rows'
        // time.
        const QDateTime decided = placed.addSecs(3600 * 3);
        // The random draws here (shipment type and firm) come after the line draws on the same
        // stream, so reordering any call on r changes every later value for a seed.
        headers->add(
            {number,
             c.code,
             c.code,
             placed,
             placed,
             plan.byRepresentative ? u8("E") : u8("H"),
             plan.byRepresentative ? QVariant(c.representative) : QVariant(QStringLiteral("")),
             plan.terminal,
             sender,
             conditionOf(c),
             plan.note.isEmpty() ? QVariant() : QVariant(plan.note),
             gross,
             discount,
             general,
             plan.generalDiscount,
             vat,
             total,
             r.chance(50) ? u8("BVAR") : u8("BYOK"),
             r.chance(70) ? u8("KARGO") : u8("AMBAR"),
             0,
             1,
             freight ? 1 : 0,
             lira(freightAmount),
             plan.state,
             plan.state == QLatin1String("H") ? QVariant() : QVariant(decided),
             plan.accountingApproved || plan.state == QLatin1String("S") ? QVariant(u8("OFIS"))
                                                                         : QVariant(),
             plan.accountingApproved ? u8("E") : u8("H"),
             transferred ? QVariant(u8("Siparişiniz sevkiyat planına alındı.")) : QVariant(),
             transferred || plan.state == QLatin1String("X") ? QVariant(u8("OFIS")) : QVariant(),
             transferred ? u8("E") : u8("H"),
             transferred ? QVariant(erpNumber) : QVariant(),
             plan.error.isEmpty() ? QVariant() : QVariant(plan.error),
             plan.locked ? u8("E") : u8("H"),
             plan.locked ? demoLockPassword(ctx_.model.seed(), n) : QStringLiteral(""),
             plan.locked ? QVariant(u8("Özel fiyat onayı bekleniyor")) : QVariant(),
             plan.locked ? QVariant(u8("OFIS")) : QVariant()});
        ++rows_;
        // Detail positions restart at 1 for each order.
        int sira = 0;
        for (const Detail& d : lines) {
            // brutfiyat and isk1 to isk6 come from the ERP form, cep_isk from the pocket slot, and
            // OZELFIYAT is 0 when the line has no special price.
            details->add({number,
                          ++sira,
                          placed,
                          c.code,
                          conditionOf(c),
                          d.product.code,
                          d.quantity,
                          lira(d.product.listPrice),
                          d.form.gross,
                          d.form.rates[0],
                          d.form.rates[1],
                          d.form.rates[2],
                          d.form.rates[3],
                          d.form.rates[4],
                          d.form.rates[5],
                          lira(d.net),
                          d.product.vat,
                          d.product.currency,
                          plan.generalDiscount,
                          d.rates[4],
                          lira(d.special),
                          1,
                          sender,
                          sender,
                          plan.terminal,
                          d.note.isEmpty() ? QVariant() : QVariant(d.note)});
            ++rows_;
        }
        // The ERP header, explanation, lines and waiting rows all share erpNumber and the decision
        // day.
        if (transferred) {
            const QDate day = decided.date();
            // FATKALEM_ADEDI is count, which equals the number of lines, since the line loop runs
            // until exactly count are in.
            erpOrders->add({0,
                            u8("6"),
                            erpNumber,
                            c.code,
                            day,
                            day.addDays(7),
                            2,
                            QString::number(number),
                            conditionOf(c),
                            c.representative,
                            u8("H"),
                            count,
                            gross,
                            discount,
                            plan.generalDiscount,
                            general,
                            vat,
                            total,
                            u8("OFIS"),
                            decided});
            explanations->add({u8("6"), erpNumber, c.code, 0, u8("BVAR"), u8("KARGO"),
                               plan.note.isEmpty() ? QVariant() : QVariant(plan.note),
                               plan.byRepresentative ? c.representative : c.code});
            int kn = 0;
            for (const Detail& d : lines) {
                erpLines->add({d.product.code,
                               erpNumber,
                               u8("6"),
                               ++kn,
                               u8("C"),
                               u8("H"),
                               day,
                               day.addDays(5),
                               d.quantity,
                               d.form.gross,
                               lira(d.net),
                               d.product.vat,
                               d.form.rates[0] / 100000.0,
                               d.form.rates[1],
                               d.form.rates[2],
                               d.form.rates[3],
                               d.form.rates[4],
                               d.form.rates[5],
                               c.code,
                               c.code,
                               0,
                               0,
                               1,
                               conditionOf(c),
                               c.representative});
                // Each transferred line also gets a tb_siparis_temp row keyed by the site order
                // number.
                waiting->add({number, d.product.code, c.code, d.quantity, decided});
                // One ERP line plus one waiting row; the two after the loop are the ERP header and
                // the explanation.
                rows_ += 2;
            }
            rows_ += 2;
        }
    }
    // Each inserter is finished only after all orders have been added.
    for (auto* inserter : {&headers, &details, &waiting, &erpOrders, &erpLines, &explanations}) {
        (*inserter)->finish();
    }
}

// The eight fixed orders come first, so their indices are stable. Index 5 is customer 3's order,
// which seedPaymentRequests links through number(5).
std::vector<OrderPlan> plannedOrders(const DemoModel& model) {
    std::vector<OrderPlan> plans;
    // The returned reference points into plans and may dangle after the next push_back. Each fixed
    // plan's fields are therefore set before plan is called again.
    auto plan = [&](int customer, bool rep, const char* state, int day) -> OrderPlan& {
        OrderPlan p;
        p.customer = customer;
        p.byRepresentative = rep;
        p.state = QString::fromUtf8(state);
        p.dayOffset = day;
        plans.push_back(p);
        return plans.back();
    };
    plan(0, false, "H", -1).note = u8("Öğlene kadar gönderilirse sevinirim.");
    OrderPlan& approved = plan(0, false, "H", -2);
    approved.accountingApproved = true;
    approved.generalDiscount = 3;
    OrderPlan& locked = plan(0, true, "H", -3);
    locked.locked = true;
    locked.note = u8("Özel fiyat uygulandı, onay bekliyor.");
    OrderPlan& withCampaign = plan(0, false, "E", -6);
    withCampaign.accountingApproved = true;
    withCampaign.campaignLine = true;
    // Customer 1's failed transfer, placed by the representative; error becomes the header's
    // HATAACK.
    plan(1, true, "X", -4).error =
        u8("ERP belgeyi kaydetmedi: cari hesap kartında vergi numarası eksik.");
    plan(3, false, "H", -1);
    plan(0, false, "S", -9);
    OrderPlan& withGeneral = plan(4, true, "E", -5);
    withGeneral.accountingApproved = true;
    withGeneral.generalDiscount = 2;
    // Other customers: about one in twelve has an order in the office's queue.
    for (int i = DemoModel::kFixedCustomers; i < model.customerCount() && plans.size() < 300; ++i) {
        // A per-customer stream (seed, 62, i), so whether customer i gets an order does not depend
        // on any other customer; at most 300 plans are made in all.
        DemoRandom r({model.seed(), 62, static_cast<quint64>(i)});
        if (!r.chance(8)) {
            continue;
        }
        // A roll under 60 gives a waiting order with no accounting approval, 60–79 a waiting
        // approved order, and 80–99 a transferred approved one.
        const int roll = r.below(100);
        OrderPlan& p = plan(i, r.chance(50), roll < 80 ? "H" : "E", -r.between(0, 12));
        p.accountingApproved = roll >= 60;
        p.terminal = 1;
    }
    return plans;
}

// Fills the baskets and then the follow list. A customer–product pair already written is skipped
// in either table, so fewer rows than attempted may come out.
void seedBaskets(SeedContext& ctx) {
    auto basket = ctx.inserter(QStringLiteral("tb_sepet"),
                               {"cari_kodu", "stok_kodu", "miktar", "plasiyermi", "plasiyer_kodu",
                                "terminal_no", "cep_isk", "kayit_id", "sp_not", "OZELFIYAT",
                                "sp_onay", "kayit_zamani"});
    QHash<QString, QSet<QString>> used;
    auto add = [&](const CustomerFacts& c, const ProductFacts& p, DemoRandom& r, bool rep,
                   int terminal) {
        if (used[c.code].contains(p.code)) {
            return;
        }
        used[c.code].insert(p.code);
        // A pocket discount and a special price exclude each other, and both apply to
        // representative baskets only.
        const bool pocket = rep && r.chance(30);
        const bool special = rep && !pocket && r.chance(15);
        // A pocket line carries 5.0; a special price is 75 % of the list price; sp_onay is 1 on
        // chance(85).
        basket->add({c.code, p.code, p.minQty * r.between(1, 5), rep ? u8("E") : u8("H"),
                     rep ? c.representative : QStringLiteral(""), terminal, pocket ? 5.0 : 0.0,
                     rep ? c.representative : c.code,
                     r.chance(15) ? u8("Stok gelince haber verin") : QStringLiteral(""),
                     special ? lira(p.listPrice * 75 / 100) : QVariant(0.0), r.chance(85) ? 1 : 0,
                     ctx.moment(-r.between(0, 5), r.between(30000, 64000))});
    };
    // The first, third and fourth customers and the first customer's follow list all share this
    // one stream, so changing any of their calls shifts the rest.
    DemoRandom r({ctx.model.seed(), 71});
    const CustomerFacts first = ctx.model.customer(0);
    add(first, ctx.model.product(0), r, false, 1); // a campaign product
    add(first, ctx.model.product(2), r, false, 1); // nothing in stock
    // Random draws that repeat a product already in the first customer's basket are dropped, so it
    // may hold fewer than the eight lines attempted.
    for (int k = 0; k < 4; ++k) {
        add(first, ctx.model.randomProduct(r, stateBit(kStateInStock) | stateBit(kStateCritical)),
            r, false, 1);
    }
    for (int k = 0; k < 2; ++k) {
        add(first, ctx.model.randomProduct(r), r, false, 2);
    }
    const CustomerFacts third = ctx.model.customer(2);
    for (int k = 0; k < 4; ++k) {
        add(third, ctx.model.randomProduct(r), r, true, 1);
    }
    const CustomerFacts fourth = ctx.model.customer(3);
    for (int k = 0; k < 3; ++k) {
        add(fourth, ctx.model.randomProduct(r), r, k == 0, 1);
    }
    // Customers beyond the fixed ones, up to index 20000, each with their own stream (seed, 72, i)
    // and a chance(5) of a basket.
    for (int i = DemoModel::kFixedCustomers; i < qMin(ctx.model.customerCount(), 20000); ++i) {
        DemoRandom cr({ctx.model.seed(), 72, static_cast<quint64>(i)});
        if (!cr.chance(5)) {
            continue;
        }
        const CustomerFacts c = ctx.model.customer(i);
        const bool rep = cr.chance(50);
        const int lines = cr.between(1, 4);
        for (int k = 0; k < lines; ++k) {
            add(c, ctx.model.randomProduct(cr), cr, rep, 1);
        }
    }
    basket->finish();

    auto follow = ctx.inserter(QStringLiteral("TB_STOKTAKIPLISTESI"),
                               {"CARI_KODU", "STOK_KODU", "MIKTAR", "onay", "KAYIT_ZAMANI"});
    // Keyed by customer code and product code joined with '|'.
    QSet<QString> followed;
    auto watch = [&](const CustomerFacts& c, const ProductFacts& p, DemoRandom& fr) {
        const QString key = c.code + u'|' + p.code;
        if (followed.contains(key)) {
            return;
        }
        followed.insert(key);
        follow->add({c.code, p.code, p.minQty * fr.between(1, 4), 0,
                     ctx.moment(-fr.between(3, 40), 40000)});
    };
    // Two followed products are back in stock, the others are still awaited.
    watch(first, ctx.model.randomProduct(r, stateBit(kStateInStock)), r);
    // One product is drawn from each of the four stock states.
    watch(first, ctx.model.randomProduct(r, stateBit(kStateCritical)), r);
    watch(first, ctx.model.randomProduct(r, stateBit(kStateNone)), r);
    watch(first, ctx.model.randomProduct(r, stateBit(kStateOnTheWay)), r);
    // Per-customer stream (seed, 73, i), independent of the basket draws.
    for (int i = DemoModel::kFixedCustomers; i < qMin(ctx.model.customerCount(), 20000); ++i) {
        DemoRandom fr({ctx.model.seed(), 73, static_cast<quint64>(i)});
        if (fr.chance(3)) {
            const CustomerFacts c = ctx.model.customer(i);
            watch(c, ctx.model.randomProduct(fr), fr);
        }
    }
    follow->finish();
}

void seedPaymentRequests(SeedContext& ctx, const SiteOrders& orders) {
    // The two requests take base + 1 and base + 2, and the detail lines below refer to base + 1.
    const qint64 base =
        ctx.identityBase(QStringLiteral("TB_ODEMEISTEK"), QStringLiteral("ODEME_NO"));
    auto requests =
        ctx.inserter(QStringLiteral("TB_ODEMEISTEK"),
                     {"ODEME_NO", "CARI_KOD", "PLASIYERMI", "PLASIYER_KODU", "TERMINAL_NO", "TUMU",
                      "SIPARIS_NOT", "SEVKTIPI", "SEVKFIRMA", "GONDEREN_ID", "NAKLIYE", "SUBE_KODU",
                      "DEPO_KODU", "TUTAR", "DURUM", "SIPARIS_NO", "KAYIT_ZAMANI", "ODEME_ZAMANI"});
    const CustomerFacts first = ctx.model.customer(0);
    const CustomerFacts fourth = ctx.model.customer(3);
    requests->add({base + 1, first.code, u8("H"), QStringLiteral(""), 1, 0,
                   u8("Kredi kartı ile ödenecek"), u8("BVAR"), u8("KARGO"), first.code, 0.0,
                   u8("0"), u8("1"), 4250.0, u8("B"), QVariant(), ctx.moment(0, 36000),
                   QVariant()});
    // The second request is paid 600 seconds after it was made. It links to orders.number(5), the
    // fixed order of the same customer(3).
    requests->add({base + 2, fourth.code, u8("H"), QStringLiteral(""), 1, 1, u8("DIREK POS"),
                   u8("BYOK"), u8("KARGO"), fourth.code, 0.0, u8("0"), u8("1"), 12800.0, u8("O"),
                   orders.number(5), ctx.moment(-1, 40000), ctx.moment(-1, 40600)});
    requests->finish();
    auto lines =
        ctx.inserter(QStringLiteral("TB_ODEMEISTEKDETAY"),
                     {"ODEME_NO", "STOK_KODU", "MIKTAR", "CEP_ISK", "OZELFIYAT", "KAYIT_ID"});
    // Two in-stock lines of twice the minimum quantity, with no duplicate check, for the first
    // request.
    DemoRandom r({ctx.model.seed(), 74});
    for (int k = 0; k < 2; ++k) {
        const ProductFacts p = ctx.model.randomProduct(r, stateBit(kStateInStock));
        lines->add({base + 1, p.code, p.minQty * 2, 0.0, 0.0, first.code});
    }
    lines->finish();
}

void seedRepresentativeWork(SeedContext& ctx) {
    // Customers of each representative among the first customers.
    QHash<QString, std::vector<CustomerFacts>> byRep;
    // Only the first 400 customers are grouped, so a representative with none among them writes no
    // collections or visits.
    for (int i = 0; i < qMin(ctx.model.customerCount(), 400); ++i) {
        const CustomerFacts c = ctx.model.customer(i);
        byRep[c.representative].push_back(c);
    }
    auto collections = ctx.inserter(QStringLiteral("TB_TAHSILATLISTESI"),
                                    {"TL_CARIKOD", "TL_TARIH", "TL_TAHSILATSEKLI", "TL_VADE",
                                     "TL_MIKTAR", "TL_NOT", "TL_KAYDEDEN", "TL_KAYIT_ZAMANI"});
    auto visits =
        ctx.inserter(QStringLiteral("TB_ZIYARET"),
                     {"cari_kod", "tarih", "giristarih", "cikistarih", "notlar", "plasiyer_kodu"});
    static const char* const kinds[] = {
        "Nakit", "Çek", "Senet", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman"};
    static const char* const visitNotes[] = {
        "Yeni kampanya anlatıldı, sipariş alındı.", "Vadesi geçmiş bakiye konuşuldu.",
        "Rafta eksik ürünler not edildi.", "Çek teslim alındı.", "Ürün iadesi talebi dinlendi."};
    for (const QString& rep : {QStringLiteral("P01"), QStringLiteral("P02")}) {
        const std::vector<CustomerFacts>& customers = byRep.value(rep);
        if (customers.empty()) {
            continue;
        }
        // One stream per representative (1 for P01, 2 for P02), so each one's records stay the
        // same when the other's change.
        DemoRandom r({ctx.model.seed(), 75, rep == QLatin1String("P01") ? 1ULL : 2ULL});
        QSet<QString> visited;
        // Fourteen collections per representative; a visit is added only the first time a
        // customer–day pair comes up.
        for (int k = 0; k < 14; ++k) {
            const CustomerFacts& c =
                customers[static_cast<std::size_t>(r.below(static_cast<qint64>(customers.size())))];
            const int day = -r.between(0, 20);
            const int kind = r.below(7);
            // The second and third kinds get a due date 30–90 days after the collection; the
            // others fall due the same day.
            const bool instrument = kind == 1 || kind == 2;
            collections->add({c.code, ctx.day(day), u8(kinds[kind]),
                              instrument ? ctx.day(day + r.between(30, 90)) : ctx.day(day),
                              static_cast<double>(r.between(5, 400)) * 100.0,
                              r.chance(40) ? QVariant(u8("Makbuz verildi")) : QVariant(), rep,
                              ctx.moment(day, r.between(32400, 64800))});
            const QString key = c.code + u'|' + QString::number(day);
            if (!visited.contains(key)) {
                visited.insert(key);
                // Arrival is between 09:00 and 16:00, and the stay lasts 900 to 5400 seconds.
                const int arrival = r.between(32400, 57600);
                visits->add({c.code, ctx.day(day), ctx.moment(day, arrival),
                             ctx.moment(day, arrival + r.between(900, 5400)),
                             u8(visitNotes[r.below(5)]), rep});
            }
        }
    }
    collections->finish();
    visits->finish();
}

void seedSearchLog(SeedContext& ctx) {
    auto log = ctx.inserter(QStringLiteral("TB_ARAMA"),
                            {"ZAMANI", "KULLID", "TERMINALNO", "KISIT1", "SONUC", "AKTIFSURE"});
    DemoRandom r({ctx.model.seed(), 76});
    // The first user appears twice, so below(6) picks it twice as often as any other.
    static const char* const users[] = {"120.01.001", "120.01.001", "120.01.004",
                                        "P01",        "P02",        "OFIS"};
    for (int k = 0; k < 200; ++k) {
        const PartType& type =
            partTypes()[static_cast<std::size_t>(r.below(static_cast<qint64>(partTypes().size())))];
        // Only the first word of a part type's name goes into METIN; about 30 % of the searches
        // add a brand, whose index below(12) needs at least twelve brands.
        QString criteria = QStringLiteral("METIN=") + type.name.section(u' ', 0, 0);
        if (r.chance(30)) {
            criteria +=
                QStringLiteral(";MARKA=") + brands()[static_cast<std::size_t>(r.below(12))].name;
        }
        const int user = r.below(6);
        log->add({ctx.moment(-r.between(0, 30), r.between(30000, 66000)), u8(users[user]),
                  user < 2 ? (k % 3 == 0 ? 2 : 1) : 1, criteria, r.between(0, 400),
                  r.between(5, 900) / 10.0});
    }
    log->finish();
    auto requests = ctx.inserter(QStringLiteral("TB_ISTEKSIKAYET"),
                                 {"CARI_KOD", "KAYITID", "MESSAGE", "KAYIT_ZAMANI", "OKUNDU"});
    // Three fixed messages from fixed customer and user codes; OKUNDU is 1 for the second only.
    requests->add({u8("120.01.001"), u8("120.01.001"),
                   u8("Fren balatalarında koli içi adet bilgisi ürün adında da yazsın."),
                   ctx.moment(-3, 40000), 0});
    requests->add({u8("120.01.004"), u8("P02"),
                   u8("Ankara deposundan aynı gün sevkiyat seçeneği eklenebilir mi?"),
                   ctx.moment(-7, 50000), 1});
    requests->add({u8("120.01.002"), u8("120.01.002"),
                   u8("Şifre değiştirme ekranında büyük/küçük harf uyarısı olsun."),
                   ctx.moment(-1, 33000), 0});
    requests->finish();
    auto returns =
        ctx.inserter(QStringLiteral("TB_IADEISTEK"),
                     {"CARI_KOD", "ROLE", "KULLID", "KULLISIM", "PLASIYERMI", "KAYIT_ZAMANI"});
    const CustomerFacts first = ctx.model.customer(0);
    // A single return request for the first customer, made by the customer rather than a
    // representative.
    returns->add({first.code, u8("BAYI"), first.code, first.name, 0, ctx.moment(-4, 41000)});
    returns->finish();
}

} // namespace

// Payment requests need orders.number(5), so SiteOrders must write before seedPaymentRequests
// runs. Each of the other seeders draws from its own streams and writes its own tables.
void seedSiteActivity(SeedContext& ctx) {
    ctx.say(u8("Sepetler, siparişler ve plasiyer kayıtları yazılıyor..."));
    seedBaskets(ctx);
    SiteOrders orders(ctx);
    orders.write(plannedOrders(ctx.model));
    seedPaymentRequests(ctx, orders);
    seedRepresentativeWork(ctx);
    seedSearchLog(ctx);
}

} // namespace trelvanto::site::demo
