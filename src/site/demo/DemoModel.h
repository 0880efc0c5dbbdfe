#pragma once
// The facts of the demo catalogue and customers as pure functions of the seed and an index, so
// every step can look a product or customer up again without keeping a million of them.
#include "site/demo/DemoRandom.h"
#include "site/demo/DemoSeeder.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>

namespace trelvanto::site::demo {

// Amounts are kept in kuruş while generating and stored in lira.
inline QVariant lira(qint64 kurus) {
    return QVariant(static_cast<double>(kurus) / 100.0);
}

struct ProductFacts {
    qint64 index = 0;
    QString code;         // STOK_KODU
    QString name;         // STOK_ADI
    QString makerCode;    // URETICI_KODU
    QString oemCode;      // shared by the members of an equivalence group
    int partType = 0;     // partTypes()
    int brand = 0;        // brands()
    int vehicle = -1;     // vehicleModels(); -1 when the part fits every vehicle
    int altGroup = 0;     // 0..3: the level-3 list AG1..AG4
    int minQty = 1;       // BR1_PAYDA
    int boxQty = 1;       // BR2_PAYDA
    qint64 listPrice = 0; // kuruş
    qint64 buyPrice = 0;  // kuruş
    int vat = 20;
    int currency = 0;        // 0 lira, 3 euro, 4 dollar
    qint64 foreignPrice = 0; // in hundredths of the currency
    int state = 0;           // stockStates()
    int critical = 0;        // ASGARI_STOK
    int mainBalance = 0;     // main store balance behind the state
    int equivalence = 0;     // MUADILID, 0 none
    bool isNew = false;
};

struct CustomerFacts {
    int index = 0;
    QString code;
    QString name;
    QString contact;
    QString phone;
    QString email;
    QString address;
    int place = 0;                            // places()
    QString representative;                   // PLASIYER_KODU
    QString condition;                        // KOSUL_KODU, may be empty
    int dueDays = 30;                         // VADE
    QString sameAccount = QStringLiteral(""); // AYNICARI, never NULL
    QString accountState;                     // CARI_DURUMU: "A", "B" invoice lock, "C" total lock
    bool cargoLimit = false;
    bool signInAllowed = true;
};

class DemoModel {
public:
    explicit DemoModel(const DemoOptions& options);

    const DemoOptions& options() const { return options_; }
    quint64 seed() const { return options_.seed; }
    qint64 productCount() const { return options_.products; }
    int customerCount() const { return options_.customers; }
    QDate base() const { return options_.baseDate; }

    ProductFacts product(qint64 index) const;
    CustomerFacts customer(int index) const;
    // A product whose state is in the mask (bit per stockStates() index), drawn with r.
    ProductFacts randomProduct(DemoRandom& r, unsigned stateMask = 0x7FU) const;

    // Price condition codes; customers carry one of them or none.
    static const QStringList& conditions();
    // The seven discount rates (percent) of a condition for a brand; brandRow tells whether the
    // brand has a row of its own (otherwise the condition's '' row applies). brand -1 gives the
    // '' row.
    std::array<int, 7> conditionRates(int condition, int brand, bool* brandRow = nullptr) const;
    std::array<int, 7> ratesForCustomer(const CustomerFacts& customer, int brand) const;

    // Number of demo customers with fixed facts (the ones demoUsers() signs in as).
    static constexpr int kFixedCustomers = 6;

private:
    int familySize(qint64 slot) const;
    DemoOptions options_;
    int codeWidth_;
};

// Net of a gross amount after cascaded percent discounts, rounded to the kuruş.
qint64 afterDiscounts(qint64 gross, const std::array<int, 7>& rates, int count = 7);

} // namespace trelvanto::site::demo
