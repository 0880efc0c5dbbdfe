/*
 * Derives every demo product and customer from the seed plus a domain and an index, each fact
 * drawing from its own DemoRandom stream, so any record can be rebuilt on demand in any order.
 * Products sit in slots of four; members of a family share one stream for what the part is (type,
 * vehicle, qualifier, base price, OEM code), while a per-product stream supplies brand, codes,
 * prices and stock. Customers follow the same pattern, with the first kFixedCustomers overwritten
 * by fixed facts. Condition discount rates and cascaded discounting finish the pricing model.
 */
#include "site/demo/DemoModel.h"

#include "site/demo/DemoText.h"

namespace trelvanto::site::demo {

namespace {

// Stream domains: each kind of fact draws from its own stream.
enum Domain : quint64 {
    // Each domain value goes into the key next to the seed and index, so a family stream and a
    // product stream with the same number never coincide.
    kFamily = 11,
    kSingle = 12,
    kProduct = 13,
    kCustomer = 14,
};

// Products come in slots of four: the first `size` of a slot form one equivalence group.
constexpr int kSlot = 4;

// The first eight products show every stock state and both kinds of equivalence group: slot 0
// has stock in some members, slot 1 in none.
constexpr int kForcedStates[] = {kStateInStock, kStateCritical, kStateNone,    kStateOnTheWay,
                                 kStateNone,    kStateAskUs,    kStateOnOrder, kStateInReceipt};

// The number of draws depends on kind (two for kind 3, none for 0 or unknown kinds), and because
// the same stream then yields brand, price and OEM code, those values shift with the qualifier
// kind.
QString qualifier(int kind, DemoRandom& r) {
    static const char* const frontRear[] = {"ÖN", "ARKA"};
    static const char* const sides[] = {"SAĞ", "SOL"};
    static const char* const topBottom[] = {"ÜST", "ALT"};
    switch (kind) {
    case 1:
        return QString::fromUtf8(frontRear[r.below(2)]);
    case 2:
        return QString::fromUtf8(sides[r.below(2)]);
    case 3:
        return QString::fromUtf8(frontRear[r.below(2)]) + u' ' +
               QString::fromUtf8(sides[r.below(2)]);
    case 4:
        return QString::fromUtf8(topBottom[r.below(2)]);
    default:
        return {};
    }
}

// Zero-pads to at least `width` digits, e.g. (7, 3) gives "007"; longer values are kept whole.
QString padded(qint64 value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Counts decimal digits of a non-negative number, e.g. 1'000'000 gives 7; 0 and negatives give 1.
int digits(qint64 n) {
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

} // namespace

QDate demoBaseDate() {
    return QDate(2026, 1, 1);
}

// Product codes are padded to the digit count of the catalogue size but at least 6, so every code
// in one catalogue has the same width.
DemoModel::DemoModel(const DemoOptions& options)
    : options_(options), codeWidth_(qMax(6, digits(options.products))) {}

// Slots 0 and 1 are fixed at 4 and 3 so that the forced first eight products contain full groups;
// otherwise a size of 1 to 4 is drawn with weight 55 for 1, which makes most products singles. The
// trailing 1 in the key keeps this stream apart from the slot's part stream.
int DemoModel::familySize(qint64 slot) const {
    if (slot == 0) {
        return 4;
    }
    if (slot == 1) {
        return 3;
    }
    DemoRandom r({seed(), kFamily, static_cast<quint64>(slot), 1});
    return 1 + r.weighted({55, 20, 15, 10});
}

ProductFacts DemoModel::product(qint64 index) const {
    ProductFacts p;
    p.index = index;
    // E.g. index 9 lies in slot 2 at position 1 and is a family member only if that slot's size is
    // at least 2.
    const qint64 slot = index / kSlot;
    const int position = static_cast<int>(index % kSlot);
    const int size = familySize(slot);
    const bool member = size >= 2 && position < size;

    // What the part is: shared by a family, own for single products.
    DemoRandom what = member ? DemoRandom({seed(), kFamily, static_cast<quint64>(slot)})
                             : DemoRandom({seed(), kSingle, static_cast<quint64>(index)});
    const auto& types = partTypes();
    p.partType = what.below(static_cast<qint64>(types.size()));
    const PartType& type = types[static_cast<std::size_t>(p.partType)];
    p.vehicle = type.fitsVehicles ? what.below(static_cast<qint64>(vehicleModels().size())) : -1;
    const QString qual = qualifier(type.qualifiers, what);
    const int firstBrand = what.below(static_cast<qint64>(brands().size()));
    // Base price in kuruş: a whole lira amount from the part type's range times 100, plus 0..99
    // kuruş.
    const qint64 familyPrice =
        static_cast<qint64>(what.between(type.priceLow, type.priceHigh)) * 100 + what.below(100);
    p.oemCode = QStringLiteral("%1 %2 %3")
                    .arg(what.between(1000, 9899))
                    .arg(padded(what.below(1000), 3))
                    .arg(padded(what.below(1000), 3));
    // Slot+1 keeps 0 free for no group, so slot 0 becomes group 1.
    p.equivalence = member ? static_cast<int>(slot + 1) : 0;

    DemoRandom r({seed(), kProduct, static_cast<quint64>(index)});
    const auto& brandList = brands();
    // Members of a family take brands five steps apart from the shared first brand, wrapping at
    // the brand count.
    p.brand =
        member ? (firstBrand + position * 5) % static_cast<int>(brandList.size()) : firstBrand;
    const Brand& brand = brandList[static_cast<std::size_t>(p.brand)];
    // Codes are 1-based, e.g. index 0 with width 6 gives the brand prefix followed by ".000001".
    p.code = brand.prefix + u'.' + padded(index + 1, codeWidth_);

    p.name = type.name;
    if (!qual.isEmpty()) {
        p.name += u' ' + qual;
    }
    if (p.vehicle >= 0) {
        const VehicleModel& v = vehicleModels()[static_cast<std::size_t>(p.vehicle)];
        p.name += QStringLiteral(" (") + v.make + u' ' + v.model + u')';
    }
    // Two letters of the prefix, a dash, five digits and, in 30 percent of cases, a trailing
    // letter A to F.
    p.makerCode = brand.prefix.left(2) + u'-' + padded(r.between(10000, 99999), 5) +
                  (r.chance(30) ? QString(QChar(u'A' + r.below(6))) : QString());
    p.altGroup = r.weighted({20, 35, 35, 10});
    static constexpr int minQuantities[] = {1, 1, 1, 1, 2, 4, 5, 10};
    static constexpr int boxFactors[] = {1, 5, 10, 12, 20};
    p.minQty = minQuantities[r.below(8)];
    p.boxQty = p.minQty * boxFactors[r.below(5)];
    // Scales the family price by 75–130 percent and keeps at least 500 kuruş, e.g. 12345 at 80
    // percent gives 9876.
    p.listPrice = qMax<qint64>(500, familyPrice * r.between(75, 130) / 100);
    p.buyPrice = p.listPrice * r.between(52, 72) / 100;
    p.vat = r.chance(5) ? 10 : 20;
    const int currencyRoll = r.below(100);
    // A roll of 0–5 gives currency 3 and 6–9 gives 4, so about 6 and 4 percent of products are
    // priced in a foreign currency.
    p.currency = currencyRoll < 6 ? 3 : (currencyRoll < 10 ? 4 : 0);
    if (p.currency != 0) {
        const int rateCents = p.currency == 3 ? 4850 : 4125; // lira per unit, in kuruş
        // Gives hundredths of the foreign unit: 9700 kuruş at 4850 gives 200, that is 2.00.
        p.foreignPrice = p.listPrice * 100 / rateCents;
    }
    // Indices 0..7 take the fixed states so that small catalogues still show each state; later
    // ones are drawn by weight.
    p.state = index < static_cast<qint64>(std::size(kForcedStates))
                  ? kForcedStates[index]
                  : r.weighted({55, 12, 8, 5, 4, 5, 11});
    p.critical = r.between(2, 10);
    // In-stock balances lie 1–150 above the critical level, critical ones between 1 and that
    // level, ask-us ones 0–2, and every other state has none.
    switch (p.state) {
    case kStateInStock:
        p.mainBalance = p.critical + r.between(1, 150);
        break;
    case kStateCritical:
        p.mainBalance = r.between(1, p.critical);
        break;
    case kStateAskUs:
        p.mainBalance = r.between(0, 2);
        break;
    default:
        p.mainBalance = 0;
        break;
    }
    p.isNew = r.chance(3);
    return p;
}

ProductFacts DemoModel::randomProduct(DemoRandom& r, unsigned stateMask) const {
    const qint64 n = productCount();
    // Starts at a random index and walks forward with wrap-around, rebuilding each product, until
    // one's state bit is in the mask; after n misses it returns the product at the start index. n
    // must be positive.
    qint64 at = static_cast<qint64>(((r.next() >> 16) % static_cast<quint64>(n)));
    for (qint64 tries = 0; tries < n; ++tries) {
        ProductFacts p = product(at);
        if (stateMask & (1U << p.state)) {
            return p;
        }
        at = (at + 1) % n;
    }
    return product(at);
}

CustomerFacts DemoModel::customer(int index) const {
    CustomerFacts c;
    c.index = index;
    // Groups of 999 per middle part, e.g. index 0 gives 120.01.001, 998 gives 120.01.999 and 999
    // gives 120.02.001.
    c.code =
        QStringLiteral("120.%1.%2").arg(padded(1 + index / 999, 2)).arg(padded(1 + index % 999, 3));
    DemoRandom r({seed(), kCustomer, static_cast<quint64>(index)});
    const QStringList& names = surnames();
    const QStringList& words = firmWords();
    const QStringList& suffixes = legalSuffixes();
    // These draws happen for fixed customers too, so contact, phone and address come from the same
    // stream positions whether or not the facts below replace the name.
    QString surname = names.at(r.below(names.size()));
    QString word = words.at(r.below(words.size()));
    QString suffix = suffixes.at(r.below(suffixes.size()));
    c.place = r.below(static_cast<qint64>(places().size()));
    c.condition = r.chance(10) ? QString() : conditions().at(r.below(conditions().size()));
    static constexpr int dueDays[] = {30, 45, 60, 90};
    c.dueDays = dueDays[r.below(4)];
    const int stateRoll = r.below(100);
    c.accountState = stateRoll < 94 ? QStringLiteral("A")
                                    : (stateRoll < 98 ? QStringLiteral("B") : QStringLiteral("C"));
    c.cargoLimit = r.chance(30);

    // The customers the demo users sign in as have fixed facts.
    struct Fixed {
        const char* surname;
        const char* word;
        const char* suffix;
        int place;
        int condition; // -1 none
        const char* sameAccount;
        const char* state;
        bool signIn;
    };
    static const Fixed fixed[kFixedCustomers] = {
        {"Yıldız", "Oto Yedek Parça", "Ltd. Şti.", 0, 0, "", "A", true},
        {"Güneş", "Otomotiv", "A.Ş.", 1, 1, "", "A", true},
        {"Kılıç", "Oto Elektrik", "", 2, 2, "", "B", true},
        {"Arslan", "Motorlu Araçlar", "Ltd. Şti.", 7, 3, "ARSLAN", "A", true},
        {"Arslan", "Motorlu Araçlar", "Ltd. Şti. Ostim Şubesi", 8, 3, "ARSLAN", "A", true},
        {"Çetin", "Oto Servis", "", 12, 4, "", "A", false},
    };
    // Fixed customers replace the drawn name parts, place, condition and state, take cargo limit
    // only for index 0 and always 60 due days.
    if (index < kFixedCustomers) {
        const Fixed& f = fixed[index];
        surname = QString::fromUtf8(f.surname);
        word = QString::fromUtf8(f.word);
        suffix = QString::fromUtf8(f.suffix);
        c.place = f.place;
        c.condition = f.condition < 0 ? QString() : conditions().at(f.condition);
        // An empty text leaves the default empty sameAccount in place.
        if (*f.sameAccount) {
            c.sameAccount = QString::fromUtf8(f.sameAccount);
        }
        c.accountState = QString::fromUtf8(f.state);
        c.signInAllowed = f.signIn;
        c.cargoLimit = index == 0;
        c.dueDays = 60;
    }
    // An empty suffix adds no trailing space.
    c.name = surname + u' ' + word + (suffix.isEmpty() ? QString() : u' ' + suffix);
    const Place& place = places()[static_cast<std::size_t>(c.place)];
    // No break: if several regions share a code the last one wins, and with no match the
    // representative stays empty.
    for (const Region& region : regions()) {
        if (region.code == place.region) {
            c.representative = region.representative;
        }
    }
    const QStringList& given = givenNames();
    c.contact = given.at(r.below(given.size())) + u' ' + surname;
    c.phone = QStringLiteral("0 (%1) 555 %2 %3")
                  .arg(r.between(212, 488))
                  .arg(padded(r.below(100), 2))
                  .arg(padded(r.below(100), 2));
    c.email = QStringLiteral("siparis@") + QString(c.code).replace(u'.', u'-') +
              QStringLiteral(".example.com");
    static const char* const streets[] = {"Sanayi Sitesi",      "Atatürk Cad.",  "Cumhuriyet Mah.",
                                          "Oto Sanayi 3. Blok", "İstiklal Sok.", "Gazi Bulvarı"};
    c.address = QString::fromUtf8(streets[r.below(6)]) + QStringLiteral(" No: ") +
                QString::number(r.between(1, 180)) + u' ' + place.district + u'/' + place.city;
    return c;
}

// The order matters: conditionRates treats positions 0..4 as row indices, and position 4 has no
// discounts.
const QStringList& DemoModel::conditions() {
    static const QStringList all = {QStringLiteral("BAYI1"), QStringLiteral("BAYI2"),
                                    QStringLiteral("BAYI3"), QStringLiteral("TOPTAN"),
                                    QStringLiteral("PERAKENDE")};
    return all;
}

std::array<int, 7> DemoModel::conditionRates(int condition, int brand, bool* brandRow) const {
    static const std::array<int, 7> defaults[] = {
        {25, 10, 5, 0, 0, 0, 0}, {20, 10, 0, 0, 0, 0, 0}, {15, 5, 0, 0, 0, 0, 0},
        {30, 5, 5, 2, 0, 0, 0},  {0, 0, 0, 0, 0, 0, 0},
    };
    // Out-of-range conditions are clamped to 0..4.
    std::array<int, 7> rates = defaults[qBound(0, condition, 4)];
    // A brand has its own row when (condition*7 + brand) is divisible by 4, never for condition 4
    // or brand -1; e.g. condition 1 with brand 1 gives 8 and thus rates 25, 10, 0, 3.
    const bool own = brand >= 0 && condition != 4 && (condition * 7 + brand) % 4 == 0;
    if (own) {
        rates[0] += 5;
        rates[3] = 3;
    }
    if (brandRow) {
        *brandRow = own;
    }
    return rates;
}

std::array<int, 7> DemoModel::ratesForCustomer(const CustomerFacts& customer, int brand) const {
    // An empty or unknown condition gives index -1 and so all-zero rates.
    const int condition = static_cast<int>(conditions().indexOf(customer.condition));
    if (condition < 0) {
        return {};
    }
    return conditionRates(condition, brand);
}

// Applies rates one after another, rounding half up, e.g. 10000 with 25 and 10 gives 7500, then
// 6750; at most seven rates are used.
qint64 afterDiscounts(qint64 gross, const std::array<int, 7>& rates, int count) {
    // Whole-percent rates in integer arithmetic, rounded to the kuruş at each step.
    qint64 value = gross;
    for (int i = 0; i < count && i < 7; ++i) {
        value = (value * (100 - rates[static_cast<std::size_t>(i)]) + 50) / 100;
    }
    return value;
}

} // namespace trelvanto::site::demo
