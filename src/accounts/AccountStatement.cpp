/*
 * Holds the logic behind the account movements page: the fixed user messages, the balance box,
 * loading movements with their totals and optional monthly debts, the due cheque and note warning,
 * deciding what a double-click on a movement opens, and building the e-document and cargo
 * addresses from Ayarlar.ini. The page fills its view from CariHesapGetir. On a double-click it
 * asks movementTarget, and then builds the address with eDocumentBase and eDocumentAddress or with
 * cargoBase and cargoAddress.
 */
#include "accounts/AccountStatement.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "shell/LocalSettings.h"
#include "shell/Properties.h"

#include <QSettings>
#include <QUrlQuery>
#include <cmath>
#include <stdexcept>

namespace trelvanto::accounts {

QString debitBalanceCaption() {
    return QStringLiteral("Borç Bakiye");
}

QString creditBalanceCaption() {
    return QStringLiteral("Alacak Bakiye");
}

QString noDebtMessage() {
    return QStringLiteral("Müşterinin borcu bulunmamaktadır.");
}

QString noPreviousYearMessage() {
    return QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır.");
}

QString errorMessage(const QString& text) {
    return QStringLiteral("Hata : ") + text;
}

BalanceBox balanceBox(double debit, double credit) {
    // In whole kuruş, so that equal totals read as equal whatever the binary noise.
    const double d = std::round((debit - credit) * 100.0) / 100.0;
    if (d > 0)
        return {d, debitBalanceCaption()};
    // With a credit surplus, for example -25.5, the box shows 25.5. A zero difference returns 0.0
    // instead of -d so the box never shows -0.
    return {d == 0 ? 0.0 : -d, creditBalanceCaption()};
}

StatementView CariHesapGetir(db::Database& site, const shell::TProperties& properties,
                             const QString& cariKod, Interaction& interaction) {
    StatementView view;
    db::ProcResult result =
        site.call(QStringLiteral("ap_CariHareket"), {{QStringLiteral("CARIKOD"), cariKod}});
    // Only the rows are moved out. The output totals are still read from result below.
    view.rows = std::move(result.rows);
    // With no rows, the totals stay 0 and the balance keeps its default of balanceBox(0, 0).
    if (!view.rows.isEmpty()) {
        try {
            bool debitOk = false;
            bool creditOk = false;
            // Both totals are read before anything is thrown, so one good total is kept even if
            // the other fails. A failed one stays 0, and the balance is still computed after the
            // caution.
            view.debit = result.outValue(QStringLiteral("TBORC")).toDouble(&debitOk);
            view.credit = result.outValue(QStringLiteral("TALACAK")).toDouble(&creditOk);
            if (!debitOk || !creditOk)
                throw std::runtime_error("ap_CariHareket toplamları okunamadı.");
        } catch (const std::exception& error) {
            interaction.inform(MessageKind::Caution, errorMessage(QString::fromUtf8(error.what())));
        }
        view.balance = balanceBox(view.debit, view.credit);
    }
    // The monthly debts are loaded whenever the setting is on, even when the movements are empty.
    view.monthlyShown = properties.AylikBorcGoster;
    if (view.monthlyShown)
        view.monthly =
            site.call(QStringLiteral("ap_GetAylikBorc"), {{QStringLiteral("CARIKOD"), cariKod}})
                .rows;
    return view;
}

QString chequeWarningText(const QString& evrakTipi) {
    return QStringLiteral("Ödemesi gelen ") + evrakTipi + QStringLiteral(" Bulunmaktadır.") +
           QStringLiteral(" Senet-Çek bilgilerinize  Finans – Beklemedeki evrak listesi "
                          "bölümünden ulaşabilirsiniz ");
}

bool CekSenetUyari(db::Database& site, const shell::TProperties& properties, const QString& cariKod,
                   Interaction& interaction) {
    // With the warning switched off or no customer code, the database is not queried at all.
    if (!properties.CekSenetBugunUyari || cariKod.isEmpty())
        return false;
    const db::RecordSet rows =
        site.call(QStringLiteral("ap_CekSenet_BuGun"), {{QStringLiteral("CARIKOD"), cariKod}}).rows;
    if (rows.isEmpty())
        return false;
    // Only the first row's document type is named, however many rows come back.
    interaction.inform(MessageKind::Caution,
                       chequeWarningText(rows.row(0).text(QStringLiteral("EVRAK_TIPI"))));
    return true;
}

MovementTarget movementTarget(const db::Row& row, const QString& field, int column) {
    // Field names match case-insensitively.
    const auto is = [&](const char* name) {
        return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    const auto getir = [&](const char* name) {
        // Checks that the column exists first, so a row without it counts as not "Getir". The
        // value must be exactly "Getir".
        return row.contains(QLatin1String(name)) &&
               row.text(QLatin1String(name)) == QLatin1String("Getir");
    };
    // An EBELGE or KARGO column never falls through to the invoice check, even when its value is
    // not "Getir".
    if (is("EBELGE"))
        return getir("EBELGE") ? MovementTarget::EDocument : MovementTarget::Nothing;
    if (is("KARGO"))
        return getir("KARGO") ? MovementTarget::Cargo : MovementTarget::Nothing;
    // Only the first eight grid columns open the invoice: column 3 with HAREKET_TURU "B" gives
    // InvoiceDetail, while column 8 gives Nothing.
    if (column >= 0 && column < 8 && row.contains(QStringLiteral("HAREKET_TURU"))) {
        const QString kind = row.text(QStringLiteral("HAREKET_TURU"));
        if (kind == QLatin1String("B") || kind == QLatin1String("C"))
            return MovementTarget::InvoiceDetail;
    }
    return MovementTarget::Nothing;
}

namespace {

QString installationText(const shell::LocalSettings& settings, const QString& key) {
    // Reads the ini file on every call, with no caching, so an edited Ayarlar.ini takes effect at
    // the next lookup. The value is trimmed.
    const QSettings ini(settings.filePath(), QSettings::IniFormat);
    return shell::iniText(ini.value(key)).trimmed();
}

} // namespace

QString eDocumentBase(const shell::LocalSettings& settings) {
    return installationText(settings, QStringLiteral("EBelge/Adres"));
}

QString cargoBase(const shell::LocalSettings& settings) {
    return installationText(settings, QStringLiteral("Kargo/Adres"));
}

QUrl eDocumentAddress(const QString& base, const QString& musteriId, const QString& uuid,
                      const QString& tip) {
    // A blank base gives a default-constructed QUrl, which is invalid.
    if (base.trimmed().isEmpty())
        return {};
    QString root = base.trimmed();
    // Trailing slashes are removed so that appending "/home/index" never produces a double slash.
    while (root.endsWith(u'/'))
        root.chop(1);
    QUrl url(root + QStringLiteral("/home/index"));
    // QUrlQuery percent-encodes the three values.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("MusteriId"), musteriId);
    query.addQueryItem(QStringLiteral("uuid"), uuid);
    query.addQueryItem(QStringLiteral("Tip"), tip);
    url.setQuery(query);
    return url;
}

QUrl cargoAddress(const QString& base, const QString& kargoHtml) {
    const QUrl given(kargoHtml.trimmed());
    // An absolute address, or any address when there is no base, is returned unchanged, so a
    // relative URL can come back.
    if (!given.isRelative() || base.trimmed().isEmpty())
        return given;
    // QUrl::resolved replaces the last path segment of the base: a base path a/b with "c" gives
    // a/c. The base therefore needs a trailing slash to keep b.
    return QUrl(base.trimmed()).resolved(given);
}

QString eDocumentBaseMissingMessage() {
    return QStringLiteral("E-Belge adresi tanımlı değil: Ayarlar.ini dosyasının [EBelge] "
                          "bölümüne Adres değerini yazınız.");
}

} // namespace trelvanto::accounts
