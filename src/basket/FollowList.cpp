/*
 * Reads and writes TB_STOKTAKIPLISTESI for the follow-list dialogs and describes the control page.
 * Adding first looks for an existing row, then inserts with ON CONFLICT DO NOTHING, so a row that
 * appears between the two steps still ends in the same caution. Moving arrivals takes the ticks
 * from the dialog's rows, then in one retried transaction deletes each ticked row and writes a
 * basket line through insertBasketLine. Every delete, update and move filters on CARI_KODU as well
 * as the key.
 */
#include "basket/FollowList.h"

#include "basket/BasketLineWriter.h"
#include "basket/BasketMessages.h"
#include "basket/TrackingMessages.h"
#include "common/Interaction.h"
#include "db/Database.h"
#include "db/Retry.h"
#include "db/Transaction.h"
#include "shell/ProgramUser.h"

namespace trelvanto::basket {

namespace {

// The names converted here are plain ASCII, so a Latin-1 conversion is enough.
QString str(const char* name) {
    return QString::fromLatin1(name);
}

// True as soon as any row exists for this customer and product.
bool follows(db::Database& db, const QString& cariKodu, const QString& stokKodu) {
    return !db.query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE "
                                    "CARI_KODU=:CARIKODU AND STOK_KODU=:STOKKODU"),
                     {{str("CARIKODU"), cariKodu}, {str("STOKKODU"), stokKodu}})
                .isEmpty();
}

} // namespace

FollowAddEnd addToFollowList(db::Database& db, Interaction& interaction, const QString& cariKodu,
                             const QString& stokKodu, int miktar) {
    // The look-up comes before the quantity check, so a product already followed shows the caution
    // even when miktar is 0.
    if (follows(db, cariKodu, stokKodu)) {
        interaction.inform(MessageKind::Caution, text::followAlreadyAdded());
        return FollowAddEnd::AlreadyFollowed;
    }
    // A quantity of 0 or less returns quietly, with no message and no write.
    if (miktar <= 0)
        return FollowAddEnd::NothingWritten;
    // A row another user wrote since the look-up keeps its place: the same caution.
    const int written = db::withRetry(db, [&](db::Database& conn) {
        return conn.exec(
            QStringLiteral("INSERT INTO tb_stoktakiplistesi (CARI_KODU,STOK_KODU,"
                           "MIKTAR) VALUES (:CARIKODU,:STOKKODU,:MIKTAR) "
                           "ON CONFLICT (CARI_KODU,STOK_KODU) DO NOTHING"),
            {{str("CARIKODU"), cariKodu}, {str("STOKKODU"), stokKodu}, {str("MIKTAR"), miktar}});
    });
    // A result of 0 means ON CONFLICT skipped the insert because the pair already exists.
    if (written != 1) {
        interaction.inform(MessageKind::Caution, text::followAlreadyAdded());
        return FollowAddEnd::AlreadyFollowed;
    }
    return FollowAddEnd::Added;
}

// The inner join with vw_liste drops any followed code that vw_liste lacks.
db::RecordSet followArrivals(db::Database& db, const QString& cariKodu) {
    return db.query(
        QStringLiteral("select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,"
                       "URETICI_KODU from tb_stoktakiplistesi,vw_liste where "
                       "tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu "
                       "  and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT') "
                       "order by inckeyno"),
        {{str("cari_kodu"), cariKodu}});
}

void postFollowTick(db::Database& db, const QString& cariKodu, int inckeyno, bool ticked) {
    db::withRetry(db, [&](db::Database& conn) {
        conn.exec(
            QStringLiteral("UPDATE tb_stoktakiplistesi SET onay=:ONAY WHERE "
                           "INCKEYNO=:KEY AND CARI_KODU=:CARIKODU"),
            {{str("ONAY"), ticked ? 1 : 0}, {str("KEY"), inckeyno}, {str("CARIKODU"), cariKodu}});
    });
}

FollowMoveEnd moveArrivalsToBasket(db::Database& db, const shell::TProgramUser& user,
                                   Interaction& interaction, const db::RecordSet& rows) {
    QList<int> ticked;
    // The ticks come from the dialog's rows as passed in, not from the table, so a row counts as
    // ticked only if its onay field in rows is true.
    for (const db::Row row : rows)
        if (row.toBool(str(follow::Onay)))
            ticked.append(row.toInt(str(follow::IncKeyNo)));
    // With nothing ticked the caution is shown and the database is never touched.
    if (ticked.isEmpty()) {
        interaction.inform(MessageKind::Caution, text::followNothingTicked());
        return FollowMoveEnd::NothingTicked;
    }
    // Each attempt opens its own transaction and commits only after the loop, so all the deletes
    // and basket inserts are committed together.
    db::withRetry(db, [&](db::Database& conn) {
        db::Transaction transaction(conn);
        for (const int key : ticked) {
            // Using user.CariKodu as the customer filter means a key of another customer finds no
            // row and is skipped.
            const db::Params byKey{{str("KEY"), key}, {str("CARIKODU"), user.CariKodu}};
            const db::RecordSet followed =
                conn.query(QStringLiteral("SELECT STOK_KODU, MIKTAR FROM tb_stoktakiplistesi WHERE "
                                          "INCKEYNO=:KEY AND CARI_KODU=:CARIKODU"),
                           byKey);
            // Deleting first: of two users moving the same row, only one gets it.
            if (followed.isEmpty() ||
                conn.exec(QStringLiteral("DELETE FROM tb_stoktakiplistesi WHERE INCKEYNO=:KEY "
                                         "AND CARI_KODU=:CARIKODU"),
                          byKey) != 1)
                continue;
            // The code and quantity come from the select made before the delete, because the
            // deleted row can no longer be read.
            const db::Row row = followed.row(0);
            insertBasketLine(conn, BasketLine::byUser(user, row.text(str("STOK_KODU")),
                                                      row.toDouble(str("MIKTAR"))));
        }
        transaction.commit();
    });
    // The positive message is shown even if every ticked row was skipped because another user had
    // moved or deleted it.
    interaction.inform(MessageKind::Positive, text::followMovedToBasket());
    return FollowMoveEnd::Moved;
}

db::RecordSet followList(db::Database& db, const QString& cariKodu) {
    // Only the rows of the call's result are returned.
    return db.call(QStringLiteral("ap_TakipListesi"), {{str("CARIKOD"), cariKodu}}).rows;
}

bool deleteFollowRow(db::Database& db, Interaction& interaction, const QString& cariKodu,
                     int inckeyno) {
    // On "Hayır" nothing is written and the result is false.
    if (!interaction.confirm(text::deleteLineQuestion()))
        return false;
    db::withRetry(db, [&](db::Database& conn) {
        conn.exec(QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY AND "
                                 "CARI_KODU=:CARIKODU"),
                  {{str("KEY"), inckeyno}, {str("CARIKODU"), cariKodu}});
    });
    // True means the question was confirmed; the delete may still have matched no row, for example
    // when the row was already gone.
    return true;
}

db::Params allFollowListsParams(const shell::TProgramUser& user) {
    const QString code = user.CariPlasiyerKodu.trimmed();
    // The code is trimmed; a blank one is sent as a null QVariant, so " " becomes NULL and "P01 "
    // becomes "P01".
    return {{str("PLASIYERKODU"), code.isEmpty() ? QVariant() : QVariant(code)}};
}

// Builds only a description of the page: nothing reaches the database until "Yenile" runs the
// procedure with the parameters from allFollowListsParams.
pages::PageSpec followListControlPage() {
    using grid::ColumnSpec;
    using grid::DisplayKind;
    pages::PageSpec spec;
    spec.page = QStringLiteral("tabTakipListesiKontrol");
    spec.caption = QStringLiteral("Takip Listesi Kontrol");
    spec.runButton = QStringLiteral("btnTakipKontrolYenile");
    spec.runCaption = QStringLiteral("Yenile");
    spec.procedure = QStringLiteral("ap_TakipListesiTum");
    spec.userParameters = allFollowListsParams;
    spec.grid = QStringLiteral("grdTakipListesiKontrol");
    spec.columns = {
        ColumnSpec(str("CARI_KODU"), QStringLiteral("Cari Kod"), 100, {}, DisplayKind::Text),
        ColumnSpec(str("CARI_ISIM"), QStringLiteral("Cari İsim"), 220, {}, DisplayKind::Text),
        ColumnSpec(str("STOK_KODU"), QStringLiteral("Stok Kodu"), 110, {}, DisplayKind::Text),
        ColumnSpec(str("STOK_ADI"), QStringLiteral("Stok Adı"), 220, {}, DisplayKind::Text),
        ColumnSpec(str("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 110, {}, DisplayKind::Text),
        ColumnSpec(str("PLASIYER_KODU"), QStringLiteral("Plasiyer Kodu"), 90, {},
                   DisplayKind::Text),
        ColumnSpec(str("KAYIT_ZAMANI"), QStringLiteral("Kayıt Zamanı"), 120,
                   QStringLiteral("dd.mm.yyyy hh:nn"), DisplayKind::Date),
        ColumnSpec(str("MARKA"), QStringLiteral("Marka"), 90, {}, DisplayKind::Text),
        ColumnSpec(str("STOK_BAKIYE"), QStringLiteral("Stok Bakiye"), 80,
                   QStringLiteral(",0.;-,0."), DisplayKind::Number),
        ColumnSpec(str("LISTE_FIAT"), QStringLiteral("Liste Fiyatı"), 90,
                   QStringLiteral(",0.00;-,0.00"), DisplayKind::Number),
        ColumnSpec(str("MIKTAR"), QStringLiteral("Miktar"), 70, QStringLiteral(",0.##"),
                   DisplayKind::Number),
    };
    // The page has a single footer, which counts the rows under CARI_KODU.
    spec.footers = {{str("CARI_KODU"), grid::SummaryKind::Count, {}, {}}};
    return spec;
}

} // namespace trelvanto::basket
