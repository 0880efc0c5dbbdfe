#pragma once
// "Sepette seçili ürünleri Farklı Cariye Aktarma": moving the ticked basket lines of the
// customer acted for to another customer (ap_SepetCariDegisim). The dialog binds to this.
// GUI thread only; database errors propagate as db::DbError.
#include "basket/Basket.h"

#include <QStringList>
#include <optional>

namespace trelvanto::basket {

class BasketTransfer {
public:
    // `scope` is the basket page's choice: the move takes the ticked lines of the whole basket
    // with "Tüm Sepet", else only those the user wrote last. References must outlive this.
    BasketTransfer(db::Database& db, const shell::TProgramUser& user, Interaction& interaction,
                   BasketScope scope);

    // "Sepet Cari Bilgileri": the customer acted for.
    QString currentCode() const;
    QString currentName() const;

    // Leaving the code box: "SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD",
    // limited to the user's customer-side representative code (CariPlasiyerKodu) when he has
    // one. The name, or nullopt (no row, or an empty code): the focus stays in the code box.
    std::optional<QString> customerName(const QString& code);

    // The restriction lines of the "..." lookup (rbCari): the user's PlasiyerCariKisit.
    QStringList lookupRestrictions() const;

    enum class End {
        Refused,      // caution newCustomerRequired; the dialog stays open
        NotConfirmed, // "Hayır" to the question; the dialog stays open
        Moved,        // ap_SepetCariDegisim ran; the dialog closes
    };
    // "Değiştir": an empty code, the current customer's code, or a code that names no customer
    // the user may work for, is refused with "Yeni cari Kod girmelisiniz."; otherwise
    // transferQuestion, and on "Evet" the ticked lines move (merging into lines of the same
    // product in the new customer's basket).
    End degistir(const QString& newCode);

private:
    db::Database& db_;
    const shell::TProgramUser& user_;
    Interaction& interaction_;
    BasketScope scope_;
};

} // namespace trelvanto::basket
