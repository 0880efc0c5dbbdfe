// The ERP side of every customer: invoices with their account movements, e-documents, cargo
// tracking and points; payments in cash, by transfer, cheque, note and card; open customer orders
// with partial deliveries on waybills; and purchase invoices that bring goods in.
#include "site/demo/DemoText.h"
#include "site/demo/SeedContext.h"

#include <algorithm>

namespace trelvanto::site::demo {

namespace {

// Decodes a UTF-8 literal. The document texts contain Turkish letters such as Ş, İ and Ç.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// One line of a sales document, priced for the customer.
struct Line {
    ProductFacts product;
    int quantity = 0;
    int delivered = 0;
    bool closed = false;
    // Filled from ratesForCustomer. Only the first four rates are written to the movement and
    // order-line rows, and the first of them is divided by 100000.0 on the way.
    std::array<int, 7> rates{};
    qint64 gross = 0; // unit price, kuruş
    qint64 net = 0;   // unit price after the line discounts

    // Totals are integer kuruş. vatTotal truncates: net 1234 kuruş × 2 = 2468, and at 20 % VAT
    // that gives 2468 × 20 / 100 = 493, not 493.6.
    qint64 grossTotal() const { return gross * quantity; }
    qint64 netTotal() const { return net * quantity; }
    qint64 vatTotal() const { return netTotal() * product.vat / 100; }
};

// The gross unit price is the list price unchanged. The net price comes from afterDiscounts
// applied to the same rates that are later stored on the line, so the stored rates and the net
// price agree.
Line priced(const ProductFacts& p, int quantity, const std::array<int, 7>& rates) {
    Line line;
    line.product = p;
    line.quantity = quantity;
    line.rates = rates;
    line.gross = p.listPrice;
    line.net = afterDiscounts(p.listPrice, rates, 4);
    return line;
}

// A customer without a condition code gets a null QVariant instead of an empty string in
// KOSULKODU.
QVariant conditionOf(const CustomerFacts& c) {
    return c.condition.isEmpty() ? QVariant() : QVariant(c.condition);
}

// Builds a UUID-shaped string from two draws. It takes bits 63–32, 31–16 and 11–0 of the first
// draw, with a literal "4" before the third group. The fourth group is 0x8000 OR'd with 14 bits of
// the second draw, so its first hex digit is 8–B, and the last group holds the low 48 bits of the
// second draw. Because it consumes r, the same seed always yields the same UUID.
QString uuidFrom(DemoRandom& r) {
    const quint64 a = r.next();
    const quint64 b = r.next();
    return QStringLiteral("%1-%2-4%3-%4-%5")
        .arg(a >> 32, 8, 16, QLatin1Char('0'))
        .arg((a >> 16) & 0xFFFFU, 4, 16, QLatin1Char('0'))
        .arg(a & 0xFFFU, 3, 16, QLatin1Char('0'))
        .arg(0x8000U | ((b >> 48) & 0x3FFFU), 4, 16, QLatin1Char('0'))
        .arg(b & 0xFFFFFFFFFFFFULL, 12, 16, QLatin1Char('0'))
        .toUpper();
}

// Writes every ERP row for the demo: customer() once per customer index, purchases() once after
// all customers, and then finish(). Each add() call passes values by position, so its list must
// match the column list given to that table's inserter in the constructor, item for item.
class Documents {
public:
    // Each inserter is bound to one table and its column order. Adding or moving a column here
    // means changing every add() for that table the same way.
    explicit Documents(SeedContext& ctx)
        : ctx_(ctx),
          headers_(ctx.inserter(QStringLiteral("TBLFATUIRS"),
                                {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU", "TARIH", "TIPI",
                                 "KDV_DAHILMI", "ACIKLAMA", "KOSULKODU", "PLA_KODU",
                                 "FATKALEM_ADEDI", "BRUTTUTAR", "SAT_ISKT", "KDV", "GENELTOPLAM",
                                 "ODEMEGUNU", "ODEMETARIHI", "KAYITYAPANKUL", "KAYITTARIHI"})),
          movements_(ctx.inserter(
              QStringLiteral("TBLSTHAR"),
              {"STOK_KODU",    "FISNO",          "STHAR_FTIRSIP", "STHAR_BGTIP",  "STHAR_GCKOD",
               "STHAR_HTUR",   "STHAR_TARIH",    "STHAR_GCMIK",   "STHAR_BF",     "STHAR_NF",
               "STHAR_KDV",    "STHAR_SATISK",   "STHAR_SATISK2", "STRA_SATISK3", "STRA_SATISK4",
               "STHAR_ODEGUN", "STHAR_ACIKLAMA", "STHAR_CARIKOD", "STHAR_SIPNUM", "STHAR_SIP_TURU",
               "STRA_SIPKONT", "SUBE_KODU",      "DEPO_KODU",     "SIRA",         "PLASIYER_KODU",
               "IRSALIYE_NO",  "IRSALIYE_TARIH", "VADE_TARIHI"})),
          explanations_(ctx.inserter(QStringLiteral("TBLFATUEK"),
                                     {"FKOD", "FATIRSNO", "CKOD", "SUBE_KODU", "ACIK1", "ACIK2",
                                      "ACIK3", "ACIK4", "ACIK11"})),
          orders_(ctx.inserter(QStringLiteral("TBLSIPAMAS"),
                               {"SUBE_KODU", "FTIRSIP",      "FATIRS_NO",     "CARI_KODU",
                                "TARIH",     "SIPARIS_TEST", "FIYATTARIHI",   "TIPI",
                                "KOSULKODU", "PLA_KODU",     "KDV_DAHILMI",   "FATKALEM_ADEDI",
                                "BRUTTUTAR", "SAT_ISKT",     "KDV",           "GENELTOPLAM",
                                "ODEMEGUNU", "ODEMETARIHI",  "KAYITYAPANKUL", "KAYITTARIHI"})),
          orderLines_(ctx.inserter(
              QStringLiteral("TBLSIPATRA"),
              {"STOK_KODU",    "FISNO",        "STHAR_FTIRSIP",  "STRA_SIPKONT",  "STHAR_GCKOD",
               "STHAR_HTUR",   "STHAR_TARIH",  "STHAR_TESTAR",   "STHAR_GCMIK",   "STHAR_BF",
               "STHAR_NF",     "STHAR_KDV",    "STHAR_SATISK",   "STHAR_SATISK2", "STRA_SATISK3",
               "STRA_SATISK4", "STHAR_ODEGUN", "STHAR_ACIKLAMA", "STHAR_CARIKOD", "FIRMA_DOVTUT",
               "SUBE_KODU",    "DEPO_KODU",    "KOSULKODU",      "PLASIYER_KODU", "VADE_TARIHI",
               "YEDEK17"})),
          account_(ctx.inserter(QStringLiteral("TBLCAHAR"),
                                {"CARI_KOD", "TARIH", "VADE_TARIHI", "BELGE_NO", "ACIKLAMA",
                                 "HAREKET_TURU", "BORC", "ALACAK", "PLASIYER_KODU", "SUBE_KODU"})),
          cheques_(ctx.inserter(QStringLiteral("TBLCEKSENET"),
                                {"EVRAK_TIPI", "EVRAK_NO", "SERI_NO", "CARI_KOD", "GIRIS_TARIHI",
                                 "VADE_TARIHI", "ASIL_BORCLU", "BANKA", "TUTAR", "DURUM",
                                 "CIRO_TARIHI", "CIRO_EDILEN"})),
          edocuments_(ctx.inserter(QStringLiteral("TB_EBELGE"),
                                   {"BELGE_NO", "CARI_KOD", "UUID", "TIP", "TARIH"})),
          cargo_(ctx.inserter(QStringLiteral("TB_KARGOTAKIP"),
                              {"BELGE_NO", "CARI_KOD", "KARGO_FIRMA", "TAKIP_NO", "TAKIP_URL"})),
          points_(ctx.inserter(QStringLiteral("TB_PUAN"),
                               {"CARI_KOD", "TARIH", "BELGE_NO", "ACIKLAMA", "PUAN"})),
          pos_(ctx.inserter(QStringLiteral("TB_SANALPOSODEME"),
                            {"CARI_KOD", "PLASIYER_KODU", "ISLEMTARIHI", "BANKAADI", "TAKSITSAYISI",
                             "KARTUZERINDEKIISIM", "KARTNO", "CepTelefonu", "ONAYKODU", "ISLEMNO",
                             "TUTAR", "KOMISYONLUTUTAR", "IS3D", "IPADRES", "BILDIRILDI"})),
          balanceRequests_(ctx.inserter(QStringLiteral("TB_SIPARISBAKIYEISLEM"),
                                        {"cari_kod", "islem_tarih", "stok_kodu", "siparis_no",
                                         "kalan_miktar", "islem", "durum", "ACIKLAMA", "KAYITID",
                                         "TERMINALNO", "kayit_zamani"})) {}

    void customer(int index);
    void purchases();
    void finish();
    // The running count of rows written across all twelve tables, used only for the progress
    // lines.
    qint64 rows() const { return rows_; }

private:
    void invoice(const CustomerFacts& c, DemoRandom& r, int dayOffset);
    void payment(const CustomerFacts& c, DemoRandom& r, int dayOffset, qint64 amount);
    void openOrder(const CustomerFacts& c, DemoRandom& r, int dayOffset, bool demo,
                   bool withRequests);
    void writeHeader(const QString& kind, const QString& number, const CustomerFacts& c,
                     const QDate& date, const std::vector<Line>& lines, int dueDays,
                     const QString& note);

    SeedContext& ctx_;
    std::unique_ptr<BulkInserter> headers_, movements_, explanations_, orders_, orderLines_,
        account_, cheques_, edocuments_, cargo_, points_, pos_, balanceRequests_;
    qint64 rows_ = 0;
    // Reset at the start of each customer(). It adds up the opening balance and the gross-with-VAT
    // total of each invoice, and that sum is the base the customer's payments are taken from.
    qint64 invoiced_ = 0; // of the current customer, kuruş
};

// Sums the lines into the header totals. The discount column is gross minus net, and the grand
// total is net plus VAT. For example, one line with gross 10000 and net 8000 kuruş, quantity 2 and
// 20 % VAT gives gross 20000, discount 4000, VAT 3200 and a grand total of 19200 kuruş, each
// passed through lira().
void Documents::writeHeader(const QString& kind, const QString& number, const CustomerFacts& c,
                            const QDate& date, const std::vector<Line>& lines, int dueDays,
                            const QString& note) {
    qint64 gross = 0;
    qint64 net = 0;
    qint64 vat = 0;
    int quantity = 0;
    for (const Line& line : lines) {
        gross += line.grossTotal();
        net += line.netTotal();
        vat += line.vatTotal();
        quantity += line.quantity;
    }
    // FATKALEM_ADEDI receives the sum of the line quantities here, while the order header in
    // openOrder writes the line count instead. The record time is a fixed 10:15 on the document
    // day, so reruns give identical rows.
    headers_->add({0, kind, number, c.code, date, 2, u8("H"), note, conditionOf(c),
                   c.representative, quantity, lira(gross), lira(gross - net), lira(vat),
                   lira(net + vat), dueDays, date.addDays(dueDays), u8("OFIS"),
                   QDateTime(date, QTime(10, 15))});
    ++rows_;
}

// A sales invoice of one to four lines, each quantity being one to three times the product's
// minimum quantity. It writes the header, one movement per line, the explanation and account rows,
// and then the optional e-document, cargo and points rows. The order of the r calls fixes every
// later value for this customer, so adding or removing a draw shifts all of them.
void Documents::invoice(const CustomerFacts& c, DemoRandom& r, int dayOffset) {
    const QDate date = ctx_.day(dayOffset);
    const QString number = ctx_.nextDocumentNumber(QStringLiteral("1"), QStringLiteral("F"));
    std::vector<Line> lines;
    const int count = r.between(1, 4);
    for (int k = 0; k < count; ++k) {
        const ProductFacts p = ctx_.model.randomProduct(r);
        lines.push_back(
            priced(p, p.minQty * r.between(1, 3), ctx_.model.ratesForCustomer(c, p.brand)));
    }
    writeHeader(QStringLiteral("1"), number, c, date, lines, c.dueDays, u8("Satış faturası"));
    qint64 total = 0;
    int sira = 0;
    for (const Line& line : lines) {
        // STHAR_ACIKLAMA and STHAR_CARIKOD both receive the customer code. The order columns stay
        // null because an invoice is not tied to an order, and sira numbers the lines from 1.
        movements_->add({line.product.code,
                         number,
                         u8("1"),
                         u8("F"),
                         u8("C"),
                         u8("H"),
                         date,
                         line.quantity,
                         lira(line.gross),
                         lira(line.net),
                         line.product.vat,
                         line.rates[0] / 100000.0,
                         line.rates[1],
                         line.rates[2],
                         line.rates[3],
                         c.dueDays,
                         c.code,
                         c.code,
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         0,
                         1,
                         ++sira,
                         c.representative,
                         QVariant(),
                         QVariant(),
                         date.addDays(c.dueDays)});
        // Built from the same per-line net and VAT sums as writeHeader, so the account debit
        // equals the header's GENELTOPLAM.
        total += line.netTotal() + line.vatTotal();
        ++rows_;
    }
    explanations_->add({u8("1"), number, c.code, 0, QStringLiteral("%1 KOLİ").arg(r.between(1, 4)),
                        u8("Kırlangıç Kargo"), u8("BVAR"), u8("NORMAL"), c.representative});
    // The invoice is entered as a debit (BORC) for the full total with ALACAK at zero. It falls
    // due dueDays after the document date.
    account_->add({c.code, date, date.addDays(c.dueDays), number, u8("Satış Faturası"), u8("B"),
                   lira(total), 0.0, c.representative, 0});
    // Counts the explanation row and the account row written just above.
    rows_ += 2;
    invoiced_ += total;
    // Of all invoices, 70 % get an e-document, and of those, 60 % are EFATURA and the rest EARSIV.
    if (r.chance(70)) {
        edocuments_->add(
            {number, c.code, uuidFrom(r), r.chance(60) ? u8("EFATURA") : u8("EARSIV"), date});
        ++rows_;
    }
    if (r.chance(40)) {
        const QString tracking = QStringLiteral("%1").arg(r.between(100000000, 999999999));
        cargo_->add({number, c.code, u8("Kırlangıç Kargo"), tracking,
                     QString(QStringLiteral("https://kargo.example.com/takip/") + tracking)});
        ++rows_;
    }
    // Points are the total divided by 10000 with integer division. A total of 1,234,567 kuruş
    // earns 123 points.
    if (r.chance(50)) {
        points_->add(
            {c.code, date, number, u8("Fatura puanı"), static_cast<double>(total / 10000)});
        ++rows_;
    }
}

// Writes one credit to the customer account and, for cheques, notes and card payments, the
// matching detail row. Cash and transfer payments have no detail table.
void Documents::payment(const CustomerFacts& c, DemoRandom& r, int dayOffset, qint64 amount) {
    const QDate date = ctx_.day(dayOffset);
    // The weights sum to 100 and the result indexes texts and codes in step. So 0 is cash, 1 is
    // transfer, 2 is cheque, 3 is note and 4 is card, and the three arrays must keep the same
    // order.
    const int kind = r.weighted({30, 30, 20, 8, 12});
    const QString receipt = QStringLiteral("T%1").arg(r.between(10000000, 99999999));
    static const char* const texts[] = {"Nakit Tahsilat", "Havale/EFT", "Çek Girişi",
                                        "Senet Girişi", "Sanal POS Tahsilat"};
    static const char* const codes[] = {"D", "G", "E", "F", "K"};
    account_->add({c.code, date, date, receipt, u8(texts[kind]), u8(codes[kind]), 0.0, lira(amount),
                   c.representative, 0});
    ++rows_;
    if (kind == 2 || kind == 3) {
        const QDate due = date.addDays(r.between(30, 120));
        // A cheque or note due after the base day is still waiting (DURUM "B"). Only one already
        // due can be endorsed, which happens 30 % of the time and is marked "C" with an
        // endorsement date ten days before the due date. Any other is marked "T".
        const bool waiting = due > ctx_.model.base();
        const bool endorsed = !waiting && r.chance(30);
        cheques_->add({kind == 2 ? u8("ÇEK") : u8("SENET"), receipt,
                       QStringLiteral("%1").arg(r.between(1000000, 9999999)), c.code, date, due,
                       c.contact, kind == 2 ? QVariant(bankNames().at(r.below(4))) : QVariant(),
                       lira(amount), waiting ? u8("B") : (endorsed ? u8("C") : u8("T")),
                       endorsed ? QVariant(due.addDays(-10)) : QVariant(),
                       endorsed
                           ? QVariant(QString(brands()[0].name + u8(" Sanayi ve Ticaret A.Ş.")))
                           : QVariant()});
        ++rows_;
    } else if (kind == 4) {
        // The zero weights leave only indexes 0, 2 and 5, so the instalment count is 1, 3 or 6,
        // with weights 60, 25 and 15.
        const int instalments = r.weighted({60, 0, 25, 0, 0, 15}) + 1;
        // The commissioned amount adds 1 % per instalment: 100000 kuruş in 3 instalments becomes
        // 103000. BILDIRILDI is 0 only for payments at day offsets −2 and −1, which are later than
        // −3.
        pos_->add({c.code, c.representative, QDateTime(date, QTime(r.between(9, 18), r.below(60))),
                   bankNames().at(r.below(4)), instalments, c.contact.toUpper(),
                   QStringLiteral("4543 31** **** %1").arg(r.between(1000, 9999)), c.phone,
                   QStringLiteral("%1").arg(r.between(100000, 999999)),
                   QStringLiteral("POS%1").arg(r.between(10000000, 99999999)), lira(amount),
                   lira(amount + amount * instalments / 100), 1,
                   QStringLiteral("192.0.2.%1").arg(r.between(1, 254)), dayOffset > -3 ? 0 : 1});
        ++rows_;
    }
}

void Documents::openOrder(const CustomerFacts& c, DemoRandom& r, int dayOffset, bool demo,
                          bool withRequests) {
    const QDate date = ctx_.day(dayOffset);
    const QString number = ctx_.nextDocumentNumber(QStringLiteral("6"), QStringLiteral("A"));
    std::vector<Line> lines;
    const int count = r.between(2, 6);
    for (int k = 0; k < count; ++k) {
        const ProductFacts p = ctx_.model.randomProduct(r);
        Line line = priced(p, p.minQty * r.between(2, 10), ctx_.model.ratesForCustomer(c, p.brand));
        const int roll = r.below(100);
        if (roll < 20 && !(demo && k < 2)) {
            line.delivered = line.quantity; // delivered in full
            line.closed = true;
        } else if (roll < 50 || (demo && k == 1)) {
            // The quantity is at least twice minQty, so the upper multiple is at least 1. Delivery
            // is then a whole number of minQty steps and always less than the order. For example,
            // minQty 4 and quantity 20 give between(1, 4), so 4, 8, 12 or 16 are delivered.
            line.delivered = p.minQty * r.between(1, line.quantity / p.minQty - 1);
        }
        if (roll >= 90 && !demo) {
            line.closed = true; // the rest was closed in the ERP
        }
        lines.push_back(line);
    }
    qint64 gross = 0, net = 0, vat = 0;
    for (const Line& line : lines) {
        gross += line.grossTotal();
        net += line.netTotal();
        vat += line.vatTotal();
    }
    // The second date column (SIPARIS_TEST) is the delivery date a week after the order, and
    // FIYATTARIHI is the order day itself. FATKALEM_ADEDI carries the number of lines, not the
    // quantity.
    orders_->add({0,
                  u8("6"),
                  number,
                  c.code,
                  date,
                  date.addDays(7),
                  date,
                  2,
                  conditionOf(c),
                  c.representative,
                  u8("H"),
                  count,
                  lira(gross),
                  lira(gross - net),
                  lira(vat),
                  lira(net + vat),
                  c.dueDays,
                  date.addDays(c.dueDays),
                  u8("OFIS"),
                  QDateTime(date, QTime(14, 40))});
    explanations_->add({u8("6"), number, c.code, 0, QVariant(), QVariant(), u8("BVAR"), u8("KARGO"),
                        c.representative});
    rows_ += 2;
    // kn is the order-line number written to STRA_SIPKONT. The waybill loop recounts it the same
    // way so that each shipment row points at its order line.
    int kn = 0;
    for (const Line& line : lines) {
        // FIRMA_DOVTUT carries the delivered quantity. A closed line has HTUR "K" and a closing
        // moment in YEDEK17 at 17:00 five days after the order. STHAR_TESTAR draws 3–15 days per
        // line, which uses r once per line.
        orderLines_->add(
            {line.product.code,
             number,
             u8("6"),
             ++kn,
             u8("C"),
             line.closed ? u8("K") : u8("H"),
             date,
             date.addDays(r.between(3, 15)),
             line.quantity,
             lira(line.gross),
             lira(line.net),
             line.product.vat,
             line.rates[0] / 100000.0,
             line.rates[1],
             line.rates[2],
             line.rates[3],
             c.dueDays,
             c.code,
             c.code,
             line.delivered,
             0,
             1,
             conditionOf(c),
             c.representative,
             date.addDays(c.dueDays),
             line.closed ? QVariant(QDateTime(date.addDays(5), QTime(17, 0))) : QVariant()});
        ++rows_;
    }

    // The delivered quantities went out on one waybill a few days later.
    std::vector<Line> delivered;
    // The lines are copied with the quantity set to the delivered amount, so writeHeader totals
    // only what was shipped.
    for (const Line& line : lines) {
        if (line.delivered > 0) {
            Line d = line;
            d.quantity = line.delivered;
            delivered.push_back(d);
        }
    }
    if (!delivered.empty()) {
        // The shipping date is capped at the base day, so an order placed today or yesterday never
        // ships in the future.
        const QDate shipped = qMin(date.addDays(r.between(1, 3)), ctx_.model.base());
        const QString waybill = ctx_.nextDocumentNumber(QStringLiteral("3"), QStringLiteral("I"));
        writeHeader(QStringLiteral("3"), waybill, c, shipped, delivered, c.dueDays,
                    u8("Sipariş sevkiyatı"));
        int sira = 0;
        kn = 0;
        // kn is incremented before the skip so it follows the order-line numbering even when
        // undelivered lines are left out. sira counts only the shipped lines.
        for (const Line& line : lines) {
            ++kn;
            if (line.delivered == 0) {
                continue;
            }
            // STHAR_SIPNUM holds the order number and STRA_SIPKONT the order-line number, which
            // links each shipped quantity to its order line.
            movements_->add({line.product.code,
                             waybill,
                             u8("3"),
                             u8("I"),
                             u8("C"),
                             u8("H"),
                             shipped,
                             line.delivered,
                             lira(line.gross),
                             lira(line.net),
                             line.product.vat,
                             line.rates[0] / 100000.0,
                             line.rates[1],
                             line.rates[2],
                             line.rates[3],
                             c.dueDays,
                             c.code,
                             c.code,
                             number,
                             u8("H"),
                             kn,
                             0,
                             1,
                             ++sira,
                             c.representative,
                             QVariant(),
                             QVariant(),
                             shipped.addDays(c.dueDays)});
            ++rows_;
        }
        // The box count on the waybill equals the number of shipped lines.
        explanations_->add({u8("3"), waybill, c.code, 0, QStringLiteral("%1 KOLİ").arg(sira),
                            u8("Kırlangıç Kargo"), u8("BVAR"), u8("NORMAL"), c.representative});
        const QString tracking = QStringLiteral("%1").arg(r.between(100000000, 999999999));
        cargo_->add({waybill, c.code, u8("Kırlangıç Kargo"), tracking,
                     QString(QStringLiteral("https://kargo.example.com/takip/") + tracking)});
        rows_ += 2;
    }

    // The demo customer asks to ship one remainder and to cancel another.
    if (withRequests) {
        static const char* const requests[][2] = {{"SEVK", "Kalan miktar acil sevk edilsin."},
                                                  {"IPTAL", "Kalan miktar iptal edilsin."}};
        for (int k = 0; k < 2; ++k) {
            const Line& line = lines[static_cast<std::size_t>(k)];
            // The remaining quantity is what the request refers to. Both requests are dated the
            // day before the base day with status "A", and KAYITID repeats the customer code.
            balanceRequests_->add({c.code, ctx_.day(-1), line.product.code, number,
                                   line.quantity - line.delivered, u8(requests[k][0]), u8("A"),
                                   u8(requests[k][1]), c.code, 1, ctx_.moment(-1, 15 * 3600)});
            ++rows_;
        }
    }
}

// Writes one customer's whole history. The random stream is seeded from the site seed, stream 51
// and the index, so a customer's documents depend only on those three values and not on other
// customers or sections. Fixed demo customers get fixed counts so the sign-in data is always
// populated.
void Documents::customer(int index) {
    const CustomerFacts c = ctx_.model.customer(index);
    DemoRandom r({ctx_.model.seed(), 51, static_cast<quint64>(index)});
    const bool demo = index < DemoModel::kFixedCustomers;
    invoiced_ = 0;

    // For demo customers the 50 % draw is skipped by short-circuiting, so their random sequence
    // differs from other customers' from the first draw onwards.
    if (demo || r.chance(50)) {
        // Whole lira from 0 to 20000, stored in kuruş. A zero draw writes no carry-over row and
        // adds nothing to the balance.
        const qint64 opening = static_cast<qint64>(r.between(0, 20000)) * 100;
        if (opening > 0) {
            account_->add({c.code, ctx_.day(-365), ctx_.day(-365), u8("DEVIR"),
                           u8("Önceki yıldan devir"), u8("A"), lira(opening), 0.0, c.representative,
                           0});
            ++rows_;
            invoiced_ += opening;
        }
    }
    // Customers from index 20000 onwards get at most one invoice and no orders. This keeps very
    // large sites to a bounded number of rows per customer.
    const int invoices = demo ? 8 : (index < 20000 ? r.between(2, 5) : r.between(0, 1));
    std::vector<int> days;
    for (int k = 0; k < invoices; ++k) {
        days.push_back(-r.between(1, 200));
    }
    // Sorting oldest first means the invoices are created, and numbered, in date order.
    std::sort(days.begin(), days.end());
    for (int day : days) {
        invoice(c, r, day);
    }
    // Payments cover part of what was invoiced; the rest is the open (and partly overdue)
    // balance. A few customers have paid in advance.
    const int coveredPercent = index == 0 ? 60 : r.between(40, 105);
    qint64 toPay = invoiced_ * coveredPercent / 100;
    // A customer with no invoices gets no payments, even if it has an opening balance.
    const int payments = invoices == 0 ? 0 : r.between(1, 3) + (demo ? 2 : 0);
    for (int k = 0; k < payments && toPay > 0; ++k) {
        // The amount is split evenly and the last payment takes the remainder, so the payments sum
        // exactly to toPay. For example, 300000 kuruş over 3 payments gives 100000, then 200000 /
        // 2 = 100000, then the remaining 100000.
        const qint64 amount = k + 1 == payments ? toPay : toPay / (payments - k);
        // Payment k follows invoice k (wrapping around) by 5–40 days, but it is never later than
        // the day before the base day.
        const int day =
            qMin(-1, (days.empty() ? -30 : days[static_cast<std::size_t>(k % days.size())]) +
                         r.between(5, 40));
        payment(c, r, day, amount);
        toPay -= amount;
    }
    // Weighted to 0, 1 or 2 orders, with weights 50, 35 and 15.
    const int orders = demo ? 3 : (index < 20000 ? r.weighted({50, 35, 15}) : 0);
    for (int k = 0; k < orders; ++k) {
        const bool first = demo && k == 0;
        // A demo customer's first order is fixed at two days ago. Only customer 0's first order
        // carries the balance requests.
        openOrder(c, r, first ? -2 : -r.between(0, 30), demo, first && index == 0);
    }
}

// Purchase invoices from twelve rotating suppliers. Each has its own stream (52, k), so changing
// the customer count does not change them.
void Documents::purchases() {
    // One invoice per thousand products, clamped to 5–200. 3000 products give 3, raised to 5, and
    // 1,000,000 products give 1000, lowered to 200.
    const int count =
        static_cast<int>(qBound(qint64(5), ctx_.model.productCount() / 1000, qint64(200)));
    for (int k = 0; k < count; ++k) {
        DemoRandom r({ctx_.model.seed(), 52, static_cast<quint64>(k)});
        const QString supplier =
            QStringLiteral("320.01.%1").arg(k % 12 + 1, 3, 10, QLatin1Char('0'));
        // Spreads the invoices over the last 30 days. With count 5, k = 0 falls on the base day
        // and k = 4 on day −24.
        const QDate date = ctx_.day(-(k * 30 / count));
        const QString number = ctx_.nextDocumentNumber(QStringLiteral("2"), QStringLiteral("G"));
        const int lines = r.between(3, 12);
        qint64 gross = 0;
        qint64 vat = 0;
        int quantity = 0;
        for (int l = 0; l < lines; ++l) {
            // Only in-stock or critical products are chosen, so the incoming goods go to those two
            // states.
            const ProductFacts p =
                ctx_.model.randomProduct(r, stateBit(kStateInStock) | stateBit(kStateCritical));
            // At least five per step, so even products with minQty 1 arrive in quantities of 10 to
            // 100.
            const int q = qMax(p.minQty, 5) * r.between(2, 20);
            gross += p.buyPrice * q;
            vat += p.buyPrice * q * p.vat / 100;
            quantity += q;
            // Purchases are incoming movements ("G") at the buying price with no discounts. The
            // gross and net columns both receive buyPrice, and the due date is a fixed 90 days.
            movements_->add({p.code,
                             number,
                             u8("2"),
                             u8("F"),
                             u8("G"),
                             u8("H"),
                             date,
                             q,
                             lira(p.buyPrice),
                             lira(p.buyPrice),
                             p.vat,
                             0.0,
                             0,
                             0,
                             0,
                             90,
                             supplier,
                             supplier,
                             QVariant(),
                             QVariant(),
                             QVariant(),
                             0,
                             1,
                             l + 1,
                             QVariant(),
                             QVariant(),
                             QVariant(),
                             date.addDays(90)});
            ++rows_;
        }
        // The header is written after its lines because its totals are added up inside the line
        // loop. It carries no condition code and no representative.
        headers_->add({0, u8("2"), number, supplier, date, 2, u8("H"), u8("Alış faturası"),
                       QVariant(), QVariant(), quantity, lira(gross), 0.0, lira(vat),
                       lira(gross + vat), 90, date.addDays(90), u8("OFIS"),
                       QDateTime(date, QTime(16, 20))});
        ++rows_;
    }
}

// Calls finish() on every inserter once, after all customers and purchases have been added.
void Documents::finish() {
    for (auto* inserter :
         {&headers_, &movements_, &explanations_, &orders_, &orderLines_, &account_, &cheques_,
          &edocuments_, &cargo_, &points_, &pos_, &balanceRequests_}) {
        (*inserter)->finish();
    }
}

} // namespace

// Runs the customers in index order and reports progress after each one with the running row
// count. Purchases follow the customer documents.
void seedErpDocuments(SeedContext& ctx) {
    const int total = ctx.model.customerCount();
    ctx.say(u8("ERP belgeleri ve cari hareketler yazılıyor..."));
    Documents documents(ctx);
    for (int i = 0; i < total; ++i) {
        documents.customer(i);
        ctx.progressRows(u8("Cari belgeler"), i + 1, total, documents.rows());
    }
    documents.purchases();
    documents.finish();
    ctx.say(QStringLiteral("ERP belgeleri: %1 satır").arg(documents.rows()));
}

} // namespace trelvanto::site::demo
