#pragma once
// Shared pieces of the result-grid tests: a settings object over a throwaway Ayarlar.ini, and a
// migrated site with every procedure on the parameter's backend.
#include "catalogue/layout/ResultColumns.h"
#include "shell/LocalSettings.h"
#include "shell/Properties.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "support/TestBackends.h"

#include <QTemporaryDir>

namespace trelvanto::layout_test {

// A TProperties with the build defaults, its Ayarlar.ini in a temporary folder.
struct TestProperties {
    QTemporaryDir dir;
    shell::LocalSettings file{dir.filePath(QStringLiteral("Ayarlar.ini"))};
    shell::TProperties props{file};
};

class LayoutSiteTest : public BackendTest {
protected:
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }
    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        site::registerSiteFunctions(*db);
    }

    // A customer row with the schema's default settings, then `assignments` ("kl_marka = 2, ...").
    void addCustomer(const QString& code, const QString& assignments = {}) {
        db->exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES (:K, 'X')"),
                 {{QStringLiteral("K"), code}});
        if (!assignments.isEmpty())
            db->exec(
                QStringLiteral("UPDATE TB_CARISABIT SET %1 WHERE CARI_KOD = :K").arg(assignments),
                {{QStringLiteral("K"), code}});
    }
    // A representative's row, keyed by its sign-in code.
    void addRepresentative(const QString& signInCode, const QString& repCode,
                           const QString& assignments = {}) {
        db->exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU) "
                                "VALUES (:G, :P)"),
                 {{QStringLiteral("G"), signInCode}, {QStringLiteral("P"), repCode}});
        if (!assignments.isEmpty())
            db->exec(QStringLiteral("UPDATE tb_plasiyer SET %1 WHERE plasiyer_giris_kodu = :G")
                         .arg(assignments),
                     {{QStringLiteral("G"), signInCode}});
    }

    // The product's connection of the workstation signed in as this customer or as the
    // representative of this sign-in code (see BackendTest::clientAs).
    db::Database& siteOf(bool representative, const QString& code) {
        return clientAs(
            {representative ? ClientIdentity::Representative : ClientIdentity::Customer, code});
    }

    TestProperties settings;
    shell::TProperties& props = settings.props;
};

inline QStringList keysIn(const QStringList& all, const QStringList& wanted) {
    QStringList out;
    for (const QString& key : all)
        if (wanted.contains(key, Qt::CaseInsensitive))
            out.append(key);
    return out;
}

} // namespace trelvanto::layout_test
