// Version 12: the checks that need a secret, as functions that run as the schema's owner on
// PostgreSQL (see ClientAccess.h). Their search_path is fixed to the site schema they are created
// in and to the schema of pgcrypto, so a caller's search_path cannot redirect a name. Passwords are
// checked in the stored forms of common/PasswordDigest.h (bcrypt "$2a$" through pgcrypto's crypt,
// the older MD5 digest of the Windows-1254 bytes, upgraded at a successful sign-in) and lock
// passwords in the form of common/LockPassword.h (PBKDF2-SHA256, 20000 rounds, 18 bytes).
// SQLite records the version only: its procedures do the same checks in C++.
#include "db/Database.h"
#include "site/schema/ClientAccess.h"
#include "site/schema/Migrations.h"

namespace trelvanto::site {

namespace {

// Helpers: plain functions without rights of their own; only the checks below call them.
const char* const kHelpers = R"sql(
CREATE OR REPLACE FUNCTION site_md5_digest(p_password text) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path = {PATH} AS $f$
BEGIN
    RETURN upper(md5(convert_to(p_password, 'WIN1254')));
EXCEPTION WHEN OTHERS THEN
    RETURN NULL; -- a character Windows-1254 cannot hold: no older digest was made of it
END $f$;

CREATE OR REPLACE FUNCTION site_is_legacy_digest(p_stored text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path = {PATH} AS $f$
    SELECT COALESCE(btrim(p_stored) ~ '^[0-9A-Fa-f]{32}$', false)
$f$;

CREATE OR REPLACE FUNCTION site_password_hash(p_password text) RETURNS text
LANGUAGE sql VOLATILE SET search_path = {PATH} AS $f$
    SELECT crypt(p_password, gen_salt('bf', 10))
$f$;

CREATE OR REPLACE FUNCTION site_password_matches(p_stored text, p_password text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path = {PATH} AS $f$
DECLARE
    stored text := btrim(COALESCE(p_stored, ''));
BEGIN
    IF stored = '' OR COALESCE(p_password, '') = '' THEN
        RETURN false;
    END IF;
    IF left(stored, 2) = '$2' THEN
        RETURN crypt(p_password, stored) = stored;
    END IF;
    IF site_is_legacy_digest(stored) THEN
        RETURN upper(stored) = site_md5_digest(p_password);
    END IF;
    RETURN false;
EXCEPTION WHEN OTHERS THEN
    RETURN false; -- a damaged stored value signs nobody in
END $f$;

CREATE OR REPLACE FUNCTION site_pbkdf2_sha256(p_password bytea, p_salt bytea,
                                              p_rounds integer, p_length integer)
RETURNS bytea LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = {PATH} AS $f$
DECLARE
    u bytea;
    t bit(256);
    hex text := '';
    i integer;
BEGIN
    u := hmac(p_salt || '\x00000001'::bytea, p_password, 'sha256');
    t := ('x' || encode(u, 'hex'))::bit(256);
    FOR i IN 2..p_rounds LOOP
        u := hmac(u, p_password, 'sha256');
        t := t # ('x' || encode(u, 'hex'))::bit(256);
    END LOOP;
    FOR i IN 0..7 LOOP
        hex := hex || lpad(to_hex(substring(t FROM i * 32 + 1 FOR 32)::bit(32)::integer), 8, '0');
    END LOOP;
    RETURN substring(decode(hex, 'hex') FROM 1 FOR p_length);
END $f$;

CREATE OR REPLACE FUNCTION site_lock_hash(p_password text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = {PATH} AS $f$
DECLARE
    salt bytea := gen_random_bytes(9);
BEGIN
    RETURN 'p1$' || encode(salt, 'base64') || '$' ||
           encode(site_pbkdf2_sha256(convert_to(p_password, 'UTF8'), salt, 20000, 18), 'base64');
END $f$;

CREATE OR REPLACE FUNCTION site_lock_matches(p_password text, p_stored text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path = {PATH} AS $f$
DECLARE
    parts text[];
BEGIN
    IF left(COALESCE(p_stored, ''), 3) <> 'p1$' THEN
        -- written in the clear by an older version: compared as it is
        RETURN COALESCE(p_stored, '') <> '' AND p_stored = p_password;
    END IF;
    parts := string_to_array(substr(p_stored, 4), '$');
    IF array_length(parts, 1) <> 2 THEN
        RETURN false;
    END IF;
    RETURN site_pbkdf2_sha256(convert_to(COALESCE(p_password, ''), 'UTF8'),
                              decode(parts[1], 'base64'), 20000, 18) = decode(parts[2], 'base64');
EXCEPTION WHEN OTHERS THEN
    RETURN false;
END $f$;
)sql";

// The presence tokens: a successful sign-in issues one for the user's code and terminal, and the
// presence service accepts an identity line only with it. Only the owner reads or writes it.
const char* const kTokens = R"sql(
CREATE TABLE TB_OTURUMANAHTAR (
    ANAHTAR VARCHAR(64) NOT NULL PRIMARY KEY,
    KOD VARCHAR(35) NOT NULL,
    TERMINAL INTEGER NOT NULL,
    ZAMAN TIMESTAMP NOT NULL DEFAULT ({NOW})
);
CREATE INDEX IX_OTURUMANAHTAR_KOD ON TB_OTURUMANAHTAR (KOD, TERMINAL);
)sql";

// The checks. Each answers with codes only; none returns a stored password or digest.
const char* const kChecks = R"sql(
-- A new presence token for a code and terminal; the workstation's earlier ones end.
CREATE OR REPLACE FUNCTION site_issue_token(p_code text, p_terminal integer) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = {PATH} AS $f$
DECLARE
    token text := encode(gen_random_bytes(24), 'hex');
BEGIN
    DELETE FROM tb_oturumanahtar WHERE kod = p_code AND terminal = p_terminal;
    INSERT INTO tb_oturumanahtar (anahtar, kod, terminal) VALUES (token, p_code, p_terminal);
    RETURN token;
END $f$;

-- A customer's sign-in: sonuc 0 signed in, 2 no password for the terminal, 6 account or
-- workstation switched off, 7 unknown code or wrong password, NULL terminal not set up; with
-- sonuc 0 and p_issue a presence token for the code and terminal.
CREATE OR REPLACE FUNCTION site_customer_login(p_code text, p_password text, p_terminal integer,
                                               p_issue boolean,
                                               OUT sonuc integer, OUT anahtar text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = {PATH} AS $f$
DECLARE
    account jsonb;
    station_active integer;
    password_column text;
    stored text;
BEGIN
    SELECT to_jsonb(c) INTO account FROM tb_carisabit c WHERE c.cari_kod = p_code;
    IF account IS NULL THEN
        sonuc := 7;
        RETURN;
    END IF;
    IF p_terminal IS NULL OR p_terminal < 1 OR p_terminal > 12 THEN
        RETURN;
    END IF;
    SELECT y.aktif INTO station_active FROM tb_cariyetki y
     WHERE y.cari_kod = p_code AND y.terminal_no = p_terminal;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    password_column := 'sifre' || p_terminal;
    stored := account ->> password_column;
    IF btrim(COALESCE(stored, '')) = '' THEN
        sonuc := 2;
        RETURN;
    END IF;
    IF NOT site_password_matches(stored, p_password) THEN
        sonuc := 7;
        RETURN;
    END IF;
    IF site_is_legacy_digest(stored) THEN
        EXECUTE format('UPDATE tb_carisabit SET %I = $1 WHERE cari_kod = $2 AND %I = $3',
                       password_column, password_column)
            USING site_password_hash(p_password), p_code, stored;
    END IF;
    IF COALESCE((account ->> 'giris_aktif')::integer, 0) = 0
       OR COALESCE(station_active, 0) = 0 THEN
        sonuc := 6;
        RETURN;
    END IF;
    sonuc := 0;
    IF p_issue THEN
        anahtar := site_issue_token(p_code, p_terminal);
    END IF;
END $f$;

-- A representative's or office user's sign-in: sonuc as for customers (never NULL); the ERP
-- password and (with p_issue) a presence token for terminal 1 only with sonuc 0.
CREATE OR REPLACE FUNCTION site_representative_login(p_code text, p_password text,
                                                     p_issue boolean, OUT sonuc integer,
                                                     OUT erp_password text, OUT anahtar text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = {PATH} AS $f$
DECLARE
    account record;
BEGIN
    SELECT p.sifre, p.netsisfifre, p.giris_aktif INTO account FROM tb_plasiyer p
     WHERE p.plasiyer_giris_kodu = p_code;
    IF NOT FOUND THEN
        sonuc := 7;
        RETURN;
    END IF;
    IF btrim(COALESCE(account.sifre, '')) = '' THEN
        sonuc := 2;
        RETURN;
    END IF;
    IF NOT site_password_matches(account.sifre, p_password) THEN
        sonuc := 7;
        RETURN;
    END IF;
    IF site_is_legacy_digest(account.sifre) THEN
        UPDATE tb_plasiyer SET sifre = site_password_hash(p_password)
         WHERE plasiyer_giris_kodu = p_code AND sifre = account.sifre;
    END IF;
    IF COALESCE(account.giris_aktif, 0) = 0 THEN
        sonuc := 6;
        RETURN;
    END IF;
    sonuc := 0;
    erp_password := account.netsisfifre;
    IF p_issue THEN
        anahtar := site_issue_token(p_code, 1);
    END IF;
END $f$;

-- One's own password change: true when the old password was right and the new one is stored.
CREATE OR REPLACE FUNCTION site_change_password(p_representative boolean, p_code text,
                                                p_terminal integer, p_old text, p_new text)
RETURNS boolean LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = {PATH} AS $f$
DECLARE
    stored text;
    password_column text;
    changed integer;
BEGIN
    IF COALESCE(p_new, '') = '' THEN
        RETURN false;
    END IF;
    IF p_representative THEN
        SELECT p.sifre INTO stored FROM tb_plasiyer p WHERE p.plasiyer_giris_kodu = p_code;
        IF NOT site_password_matches(stored, p_old) THEN
            RETURN false;
        END IF;
        UPDATE tb_plasiyer SET sifre = site_password_hash(p_new)
         WHERE plasiyer_giris_kodu = p_code AND sifre = stored;
    ELSE
        IF p_terminal IS NULL OR p_terminal < 1 OR p_terminal > 12 THEN
            RETURN false;
        END IF;
        password_column := 'sifre' || p_terminal;
        SELECT to_jsonb(c) ->> password_column INTO stored FROM tb_carisabit c
         WHERE c.cari_kod = p_code;
        IF NOT site_password_matches(stored, p_old) THEN
            RETURN false;
        END IF;
        EXECUTE format('UPDATE tb_carisabit SET %I = $1 WHERE cari_kod = $2 AND %I = $3',
                       password_column, password_column)
            USING site_password_hash(p_new), p_code, stored;
    END IF;
    GET DIAGNOSTICS changed = ROW_COUNT;
    RETURN changed = 1;
END $f$;

-- The account statement's password: 1 right, 0 wrong, NULL no such customer.
CREATE OR REPLACE FUNCTION site_statement_password(p_code text, p_terminal integer,
                                                   p_password text)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = {PATH} AS $f$
DECLARE
    account jsonb;
BEGIN
    SELECT to_jsonb(c) INTO account FROM tb_carisabit c WHERE c.cari_kod = p_code;
    IF account IS NULL THEN
        RETURN NULL;
    END IF;
    IF p_terminal IS NULL OR p_terminal < 1 OR p_terminal > 12 THEN
        RETURN 0;
    END IF;
    RETURN CASE WHEN site_password_matches(account ->> ('sifre' || p_terminal), p_password)
                THEN 1 ELSE 0 END;
END $f$;

-- Locks a waiting order under a password: true when it was locked.
CREATE OR REPLACE FUNCTION site_lock_order(p_order integer, p_password text, p_reason text,
                                           p_user text)
RETURNS boolean LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = {PATH} AS $f$
BEGIN
    IF COALESCE(p_password, '') = '' THEN
        RETURN false;
    END IF;
    UPDATE tb_siparis SET kilitli = 'E', kilit_sifre = site_lock_hash(p_password),
           kilit_aciklama = p_reason, kilit_kullanici = p_user
     WHERE siparis_no = p_order AND kilitli <> 'E' AND onaylanmis IN ('H', 'X');
    RETURN FOUND;
END $f$;

-- Unlocks an order: 2 unlocked, 1 wrong password, 0 not locked (or no such order).
CREATE OR REPLACE FUNCTION site_unlock_order(p_order integer, p_password text)
RETURNS integer LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = {PATH} AS $f$
DECLARE
    stored text;
BEGIN
    SELECT s.kilit_sifre INTO stored FROM tb_siparis s
     WHERE s.siparis_no = p_order AND s.kilitli = 'E' FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF NOT site_lock_matches(p_password, stored) THEN
        RETURN 1;
    END IF;
    UPDATE tb_siparis SET kilitli = 'H', kilit_sifre = '' WHERE siparis_no = p_order;
    RETURN 2;
END $f$;

-- The ERP user check of the table-backed ERP: 2 active with this password, 1 right password but
-- passive, 0 unknown user or wrong password.
CREATE OR REPLACE FUNCTION site_erp_user_check(p_user text, p_password text)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = {PATH} AS $f$
DECLARE
    found_user record;
BEGIN
    SELECT k.sifre, k.aktif INTO found_user FROM tblkullanici k WHERE k.kullanici_adi = p_user;
    IF NOT FOUND OR upper(COALESCE(found_user.sifre, '')) IS DISTINCT FROM
                    site_md5_digest(COALESCE(p_password, '')) THEN
        RETURN 0;
    END IF;
    RETURN CASE WHEN COALESCE(found_user.aktif, 0) = 0 THEN 1 ELSE 2 END;
END $f$;
)sql";

// The schema pgcrypto lives in; installed into a schema of its own when the database has none
// (an extension exists once per database, and a site schema may be dropped with its site).
QString cryptoSchema(db::Database& db) {
    // The catalogue query asks which schema holds the pgcrypto extension in this database. An
    // empty answer is taken to mean that pgcrypto is not installed.
    QString schema =
        db.scalar(QStringLiteral("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n "
                                 "ON n.oid = e.extnamespace WHERE e.extname = 'pgcrypto'"))
            .toString();
    // An extension exists once per database. When one is found, its schema is reused, even if
    // another site created it, rather than being installed again elsewhere.
    if (schema.isEmpty()) {
        // Both statements use IF NOT EXISTS, so a rerun passes without error. The extension gets a
        // schema of its own, so dropping a site schema does not take pgcrypto with it.
        db.execScript(QStringLiteral("CREATE SCHEMA IF NOT EXISTS site_crypto;"
                                     "CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA site_crypto"));
        // The returned name must equal the SCHEMA clause above, because it goes into every
        // function's search_path. Without it, crypt, gen_salt, hmac and gen_random_bytes would not
        // resolve.
        schema = QStringLiteral("site_crypto");
    }
    // Called once per run of version 12, from clientAccessFunctions only.
    return schema;
}

// Builds the PostgreSQL texts of the helpers and then the checks. A stored password is treated as
// bcrypt when it starts with "$2": crypt with the stored value as salt must reproduce it exactly.
// It is treated as a legacy digest when it is exactly 32 hex digits after trimming, and is then
// compared case-blind with the upper-case MD5 of the Windows-1254 bytes. An empty stored value or
// an empty password gives false. The lock form is "p1$", then the base64 of a 9-byte salt (12
// characters), "$", then the base64 of the first 18 bytes of the single 32-byte PBKDF2-SHA256
// block (24 characters).
QStringList clientAccessFunctions(db::Database& db) {
    // cryptoSchema runs before any function text is built, because it may create the pgcrypto
    // schema and extension. The path it feeds to ownerSearchPath is the one text put in place of
    // every {PATH}, so each function resolves names through that path and not through the caller's
    // search_path.
    const QString path = ownerSearchPath(db, {cryptoSchema(db)});
    // One entry per source text, helpers first.
    QStringList scripts;
    // A customer's password lives in column sifreN of TB_CARISABIT for terminal N. It is read
    // through to_jsonb so the column can be chosen at run time: terminal 3 reads sifre3, and a
    // terminal outside 1..12 never names a column. A sign-in that finds a legacy digest rewrites
    // it as bcrypt only while the row still holds the digest that was read, and it does so before
    // the active check, so a switched-off account is upgraded too. site_change_password answers
    // from the row count of its guarded update, so a stored value changed in between makes it
    // return false.
    for (const char* text : {kHelpers, kChecks})
        scripts.append(QString::fromUtf8(text).replace(QLatin1String("{PATH}"), path));
    // The caller runs the list in order, so every helper the checks call exists before the first
    // check is created.
    return scripts;
}

} // namespace

// Version 12. The token table is created on both backends. The secret-holding functions and their
// REVOKE are created only on PostgreSQL.
Migration clientAccessMigration() {
    // The steps keep a fixed order: the token table, then the crypto schema and the functions,
    // then the REVOKE. Each step needs what the one before it created.
    return {12, "istemci erişimi", [](db::Database& db) {
                // The table name is unquoted, so PostgreSQL folds it to tb_oturumanahtar, the name
                // the functions use. Version 13's tb_oturumkimlik references its ANAHTAR with ON
                // DELETE CASCADE. So when site_issue_token deletes a workstation's earlier tokens,
                // their session identities go as well.
                db.execScript(QString::fromUtf8(kTokens));
                // Returning here still completes version 12 on SQLite. None of the functions or
                // grants below exist there.
                if (db.backend() != db::Backend::PostgreSQL)
                    return;
                // The functions are created before the REVOKE, which names each function by its
                // input types and would fail for one that does not exist. OUT parameters are not
                // part of those signatures. PostgreSQL grants EXECUTE to PUBLIC on every new
                // function, so without this REVOKE any role could run the SECURITY DEFINER checks
                // with the owner's rights. The eight names are site_issue_token and every check.
                // The helpers keep the default grant, and since none of them is SECURITY DEFINER
                // they run with the caller's own rights.
                for (const QString& script : clientAccessFunctions(db))
                    db.execScript(script);
                // The checks run as the owner: only the client role gets them (see
                // grantClientAccess), not every login of the server.
                db.execScript(QStringLiteral(
                    "REVOKE ALL ON FUNCTION site_issue_token(text, integer), "
                    "site_customer_login(text, text, integer, boolean), "
                    "site_representative_login(text, text, boolean), "
                    "site_change_password(boolean, text, integer, text, text), "
                    "site_statement_password(text, integer, text), "
                    "site_lock_order(integer, text, text, text), "
                    "site_unlock_order(integer, text), site_erp_user_check(text, text) "
                    "FROM PUBLIC"));
            }};
}

} // namespace trelvanto::site
