// Version 8: what a client's catalogue index needs to stay current. Every change of a stock
// card's searched values, of its OEM numbers or vehicles, and of the search-word corrections
// leaves a numbered row in TB_STOKDEGISIM, written by triggers, so that a client compares one
// number before each search and reloads only the products that changed. TB_ARAMAKIMLIK holds a
// random key of the site, so that an index saved on disk is never taken for another site's.
#include "db/Database.h"
#include "site/schema/Migrations.h"

namespace trelvanto::site {

namespace {

// This script goes to execScript with its {IDENTITY} token untouched, on both backends, and it
// runs first because every trigger and both key inserts below write into these two tables.
const char* const kTables = R"sql(
-- TB_STOKDEGISIM: one row per changed product (TABLO 'S', the product's code; an update that
-- renames a code leaves both codes), per change of tb_robot ('R', no code) and per emptying of
-- a catalogue table at once ('T', no code: every product may have changed). Rows may be deleted
-- from the oldest on; a client that missed rows then rebuilds its index.
CREATE TABLE TB_STOKDEGISIM (
    SIRA {IDENTITY},
    STOK_KODU VARCHAR(35),
    TABLO CHAR(1) NOT NULL
);

-- TB_ARAMAKIMLIK: the site's random key, made once.
CREATE TABLE TB_ARAMAKIMLIK (
    KIMLIK VARCHAR(64) NOT NULL
);
)sql";

// The searched columns of a stock card; an update that changes none of them is not recorded.
const char* const kSearchedColumns[] = {"STOK_KODU", "STOK_ADI",      "URETICI_KODU",
                                        "MARKA",     "KATEGORI_KODU", "ALTGRUP2_KODU",
                                        "MUADILID",  "YENI",          "AKTIF"};

// Puts each searched column name into every %1 of the pattern and joins the terms with OR. For
// example, "OLD.%1 IS NOT NEW.%1" gives "OLD.STOK_KODU IS NOT NEW.STOK_KODU OR OLD.STOK_ADI IS NOT
// NEW.STOK_ADI OR …", nine terms in all. Both patterns compare NULL-aware, so a change from NULL
// to a value still counts; a plain <> would yield NULL there and the trigger would skip the row.
QString changedCondition(const QString& differs) {
    QStringList parts;
    for (const char* column : kSearchedColumns) {
        parts.append(differs.arg(QLatin1String(column)));
    }
    return parts.join(QStringLiteral(" OR "));
}

// SQLite seeds the key from 16 random bytes as 32 hex characters. The update trigger always
// records the old code and adds the new code only when the code itself changed. {CHANGED} is
// filled in by the migration before this runs.
const char* const kSqliteTriggers = R"sql(
INSERT INTO TB_ARAMAKIMLIK (KIMLIK) VALUES (lower(hex(randomblob(16))));

CREATE TRIGGER TR_STOKSABIT_ARAMA_EKLE AFTER INSERT ON TB_STOKSABIT
BEGIN
    INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (NEW.STOK_KODU, 'S');
END;
CREATE TRIGGER TR_STOKSABIT_ARAMA_DEGIS AFTER UPDATE ON TB_STOKSABIT
WHEN {CHANGED}
BEGIN
    INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (OLD.STOK_KODU, 'S');
    INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO)
        SELECT NEW.STOK_KODU, 'S' WHERE NEW.STOK_KODU IS NOT OLD.STOK_KODU;
END;
CREATE TRIGGER TR_STOKSABIT_ARAMA_SIL AFTER DELETE ON TB_STOKSABIT
BEGIN
    INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (OLD.STOK_KODU, 'S');
END;
)sql";

// The same three triggers for a table whose rows hang on a stock code.
QString sqliteDetailTriggers(const QString& table, const QString& name) {
    // The multi-argument arg puts the table into %1 and the name into %2. For example,
    // ("TB_STOKOEM", "STOKOEM") gives TR_STOKOEM_ARAMA_EKLE on TB_STOKOEM. These update triggers
    // have no WHEN, so any update of such a row records its code. The table must have a STOK_KODU
    // column.
    return QStringLiteral(R"sql(
CREATE TRIGGER TR_%2_ARAMA_EKLE AFTER INSERT ON %1
BEGIN
    INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (NEW.STOK_KODU, 'S');
END;
CREATE TRIGGER TR_%2_ARAMA_DEGIS AFTER UPDATE ON %1
BEGIN
    INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (OLD.STOK_KODU, 'S');
    INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO)
        SELECT NEW.STOK_KODU, 'S' WHERE NEW.STOK_KODU IS NOT OLD.STOK_KODU;
END;
CREATE TRIGGER TR_%2_ARAMA_SIL AFTER DELETE ON %1
BEGIN
    INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (OLD.STOK_KODU, 'S');
END;
)sql")
        .arg(table, name);
}

// SQLite has no TRUNCATE statement, so there are no 'T' triggers here. These fire per row, so a
// statement touching five tb_robot rows leaves five 'R' rows.
const char* const kSqliteRobotTriggers = R"sql(
CREATE TRIGGER TR_ROBOT_ARAMA_EKLE AFTER INSERT ON tb_robot
BEGIN
    INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (NULL, 'R');
END;
CREATE TRIGGER TR_ROBOT_ARAMA_DEGIS AFTER UPDATE ON tb_robot
BEGIN
    INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (NULL, 'R');
END;
CREATE TRIGGER TR_ROBOT_ARAMA_SIL AFTER DELETE ON tb_robot
BEGIN
    INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (NULL, 'R');
END;
)sql";

// On PostgreSQL one row function serves all three product tables. tf_AramaDegisim takes the TABLO
// letter from the trigger argument and runs once per statement, because TRUNCATE fires no row
// triggers. The card's updates have their own trigger because its WHEN compares OLD and NEW, which
// an INSERT trigger may not reference. RETURN NULL is ignored for AFTER triggers.
const char* const kPostgresFunctions = R"sql(
INSERT INTO TB_ARAMAKIMLIK (KIMLIK) VALUES (CAST(gen_random_uuid() AS VARCHAR(64)));

CREATE OR REPLACE FUNCTION tf_StokDegisim() RETURNS trigger LANGUAGE plpgsql AS $fn$
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (NEW.STOK_KODU, 'S');
    ELSE
        INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (OLD.STOK_KODU, 'S');
        IF TG_OP = 'UPDATE' THEN
            IF NEW.STOK_KODU IS DISTINCT FROM OLD.STOK_KODU THEN
                INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (NEW.STOK_KODU, 'S');
            END IF;
        END IF;
    END IF;
    RETURN NULL;
END
$fn$;

CREATE OR REPLACE FUNCTION tf_AramaDegisim() RETURNS trigger LANGUAGE plpgsql AS $fn$
BEGIN
    INSERT INTO TB_STOKDEGISIM (STOK_KODU, TABLO) VALUES (NULL, TG_ARGV[0]);
    RETURN NULL;
END
$fn$;

CREATE TRIGGER TR_STOKSABIT_ARAMA AFTER INSERT OR DELETE ON TB_STOKSABIT
    FOR EACH ROW EXECUTE FUNCTION tf_StokDegisim();
CREATE TRIGGER TR_STOKSABIT_ARAMA_DEGIS AFTER UPDATE ON TB_STOKSABIT
    FOR EACH ROW WHEN ({CHANGED}) EXECUTE FUNCTION tf_StokDegisim();
CREATE TRIGGER TR_STOKOEM_ARAMA AFTER INSERT OR UPDATE OR DELETE ON TB_STOKOEM
    FOR EACH ROW EXECUTE FUNCTION tf_StokDegisim();
CREATE TRIGGER TR_STOKARAC_ARAMA AFTER INSERT OR UPDATE OR DELETE ON TB_STOKARAC
    FOR EACH ROW EXECUTE FUNCTION tf_StokDegisim();
CREATE TRIGGER TR_ROBOT_ARAMA AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON tb_robot
    FOR EACH STATEMENT EXECUTE FUNCTION tf_AramaDegisim('R');
CREATE TRIGGER TR_STOKSABIT_ARAMA_BOSALT AFTER TRUNCATE ON TB_STOKSABIT
    FOR EACH STATEMENT EXECUTE FUNCTION tf_AramaDegisim('T');
CREATE TRIGGER TR_STOKOEM_ARAMA_BOSALT AFTER TRUNCATE ON TB_STOKOEM
    FOR EACH STATEMENT EXECUTE FUNCTION tf_AramaDegisim('T');
CREATE TRIGGER TR_STOKARAC_ARAMA_BOSALT AFTER TRUNCATE ON TB_STOKARAC
    FOR EACH STATEMENT EXECUTE FUNCTION tf_AramaDegisim('T');
)sql";

} // namespace

// Registers this as version 8, "arama dizini".
Migration searchIndexMigration() {
    return {
        8, "arama dizini", [](db::Database& db) {
            db.execScript(QString::fromUtf8(kTables));
            // PostgreSQL runs one combined script and returns; any other backend gets the SQLite
            // scripts below.
            if (db.backend() == db::Backend::PostgreSQL) {
                QString script = QString::fromUtf8(kPostgresFunctions);
                script.replace(QLatin1String("{CHANGED}"),
                               changedCondition(QStringLiteral("OLD.%1 IS DISTINCT FROM NEW.%1")));
                db.execScript(script);
                return;
            }
            // The condition uses SQLite's IS NOT, which compares NULLs as equal values, as IS
            // DISTINCT FROM does above.
            QString script = QString::fromUtf8(kSqliteTriggers);
            script.replace(QLatin1String("{CHANGED}"),
                           changedCondition(QStringLiteral("OLD.%1 IS NOT NEW.%1")));
            db.execScript(script);
            // The detail triggers need the card triggers' table already in place only through
            // TB_STOKDEGISIM; they can run in any order after kTables.
            db.execScript(
                sqliteDetailTriggers(QStringLiteral("TB_STOKOEM"), QStringLiteral("STOKOEM")));
            db.execScript(
                sqliteDetailTriggers(QStringLiteral("TB_STOKARAC"), QStringLiteral("STOKARAC")));
            db.execScript(QString::fromUtf8(kSqliteRobotTriggers));
        }};
}

} // namespace trelvanto::site
