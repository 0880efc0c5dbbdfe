// Version 13: who each connection is, and the rows each connection sees (PostgreSQL).
//
// A successful sign-in records the signed-in user for its own server process, keyed by the
// process id and the process's start time, so a later connection that reuses the process id
// inherits nothing: the kind (M customer, P representative, O office), the code and the accounts
// it may see (a customer its account group, the accounts sharing its AYNICARI; a representative
// the customers his checked restriction PLSKISIT gives; an office user all). When the sign-in
// issues a session token, the same identity is kept with the token, and the program's other
// connections take it over with site_attach_session(token). The customer-owned tables carry
// row-level security policies over that identity (see site/schema/ClientAccess.h); the schema's
// owner bypasses them, the workstations' role does not. SQLite records the version only.
#include "db/Database.h"
#include "site/schema/ClientAccess.h"
#include "site/schema/Migrations.h"

namespace trelvanto::site {

namespace {

// Only the owner reads or writes these; the policy functions read them for the caller.
const char* const kTables = R"sql(
CREATE TABLE tb_oturumkimlik (
    anahtar VARCHAR(64) NOT NULL PRIMARY KEY
        REFERENCES tb_oturumanahtar (anahtar) ON DELETE CASCADE,
    tur CHAR(1) NOT NULL,
    kod VARCHAR(35) NOT NULL,
    tumu BOOLEAN NOT NULL,
    hesaplar TEXT[] NOT NULL
);
CREATE TABLE tb_baglantikimlik (
    pid INTEGER NOT NULL PRIMARY KEY,
    baslangic TIMESTAMPTZ NOT NULL,
    tur CHAR(1) NOT NULL,
    kod VARCHAR(35) NOT NULL,
    tumu BOOLEAN NOT NULL,
    hesaplar TEXT[] NOT NULL
);
)sql";

// Identities are found by the pair of backend pid and process start time. site_set_identity
// upserts the row for the current pid, and every reader matches both columns. A row left by an
// earlier process with the same pid but a different start therefore yields no identity: visible
// accounts '{}', code and kind NULL. The sign-in functions clear the row before checking the
// password, so a failed sign-in on a signed-in connection leaves it seeing nothing.
// site_order_of_visible passes for account C2 when the visible list holds C2, or holds '*', and an
// order with that number and account exists.
const char* const kFunctions = R"sql(
-- The start time of this connection's server process.
CREATE OR REPLACE FUNCTION site_backend_start() RETURNS timestamptz
LANGUAGE plpgsql STABLE SET search_path = {PATH} AS $f$
DECLARE
    started timestamptz;
BEGIN
    SELECT a.backend_start INTO started
      FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a;
    RETURN started;
END $f$;

-- The connection's identity ends (a failed sign-in, a new attach).
CREATE OR REPLACE FUNCTION site_clear_identity() RETURNS void
LANGUAGE sql VOLATILE SET search_path = {PATH} AS $f$
    DELETE FROM tb_baglantikimlik WHERE pid = pg_catalog.pg_backend_pid()
$f$;

-- Records the identity for this connection and, with a token, for the session of that token.
CREATE OR REPLACE FUNCTION site_set_identity(p_kind text, p_code text, p_all boolean,
                                             p_accounts text[], p_token text)
RETURNS void LANGUAGE plpgsql VOLATILE SET search_path = {PATH} AS $f$
DECLARE
    started timestamptz := site_backend_start();
BEGIN
    IF started IS NULL THEN
        RAISE EXCEPTION 'Bağlantı kimliği kaydedilemedi: site sahibi bağlantının başlangıç '
                        'zamanını okuyamıyor (trelvanto-admin migrate yetkileri yeniler).';
    END IF;
    INSERT INTO tb_baglantikimlik (pid, baslangic, tur, kod, tumu, hesaplar)
    VALUES (pg_catalog.pg_backend_pid(), started, p_kind, p_code, p_all,
            COALESCE(p_accounts, '{}'))
    ON CONFLICT (pid) DO UPDATE SET baslangic = EXCLUDED.baslangic, tur = EXCLUDED.tur,
        kod = EXCLUDED.kod, tumu = EXCLUDED.tumu, hesaplar = EXCLUDED.hesaplar;
    IF p_token IS NOT NULL THEN
        INSERT INTO tb_oturumkimlik (anahtar, tur, kod, tumu, hesaplar)
        VALUES (p_token, p_kind, p_code, p_all, COALESCE(p_accounts, '{}'))
        ON CONFLICT (anahtar) DO UPDATE SET tur = EXCLUDED.tur, kod = EXCLUDED.kod,
            tumu = EXCLUDED.tumu, hesaplar = EXCLUDED.hesaplar;
    END IF;
END $f$;

-- Whether a representative's stored restriction is one plain condition over the columns of the
-- customer view VW_CARIBAKIYE: every word is one of its columns or AND, OR, NOT, IN, LIKE, IS,
-- NULL, BETWEEN; the rest are single-quoted literals without backslashes, numbers, comparison
-- signs, parentheses, commas and minus signs. No statement separator, comment, cast, function
-- call, sub-query, TABLE or other quoting form can pass; the client checks the grammar too.
CREATE OR REPLACE FUNCTION site_restriction_is_plain(p_condition text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path = {PATH} AS $f$
DECLARE
    token text;
    previous text := '';
    known text[];
BEGIN
    IF p_condition ~ '[\\"]' THEN
        RETURN false;
    END IF;
    known := ARRAY['and', 'or', 'not', 'in', 'like', 'is', 'null', 'between'] ||
             ARRAY(SELECT a.attname::text FROM pg_catalog.pg_attribute a
                    WHERE a.attrelid = 'vw_caribakiye'::regclass AND a.attnum > 0
                      AND NOT a.attisdropped);
    FOR token IN
        SELECT m[1] FROM regexp_matches(p_condition,
            '\s*(''(?:[^'']|'''')*''|[A-Za-z_][A-Za-z_0-9]*|[0-9]+(?:\.[0-9]+)?|<>|!=|<=|>=|\S)',
            'g') m
    LOOP
        IF left(token, 1) = '''' THEN
            IF length(token) < 2 OR right(token, 1) <> '''' THEN
                RETURN false; -- unterminated
            END IF;
        ELSIF token ~ '^[A-Za-z_]' THEN
            IF NOT lower(token) = ANY (known) THEN
                RETURN false;
            END IF;
        ELSIF token ~ '^[0-9]' THEN
            IF previous ~ '^[0-9]' THEN
                RETURN false;
            END IF;
        ELSIF token IN ('(', ')', ',', '=', '<>', '!=', '<=', '>=', '<', '>') THEN
            -- a parenthesis opens a list or a group, never a call
            IF token = '(' AND previous ~ '^[A-Za-z_]'
               AND NOT lower(previous) IN ('in', 'and', 'or', 'not') THEN
                RETURN false;
            END IF;
        ELSIF token = '-' THEN
            IF previous = '-' THEN
                RETURN false; -- a comment
            END IF;
        ELSE
            RETURN false;
        END IF;
        previous := token;
    END LOOP;
    RETURN true;
END $f$;

-- The identity a sign-in gives: customers their account group; representatives (user type other
-- than 2) the customers of their restriction, all of them without one, none with a refused one;
-- office users (type 2) everything.
CREATE OR REPLACE FUNCTION site_identity_for(p_representative boolean, p_code text,
                                             OUT tur text, OUT tumu boolean, OUT hesaplar text[])
LANGUAGE plpgsql STABLE SET search_path = {PATH} AS $f$
DECLARE
    group_code text;
    user_type integer;
    restriction text;
BEGIN
    tumu := false;
    hesaplar := '{}';
    IF NOT p_representative THEN
        tur := 'M';
        SELECT btrim(COALESCE(c.aynicari, '')) INTO group_code FROM tb_carisabit c
         WHERE c.cari_kod = p_code;
        hesaplar := ARRAY(SELECT c.cari_kod::text FROM tb_carisabit c WHERE c.cari_kod = p_code
                          OR (group_code <> '' AND c.aynicari = group_code));
        RETURN;
    END IF;
    SELECT p.kullanicitipi, btrim(COALESCE(p.plskisit, '')) INTO user_type, restriction
      FROM tb_plasiyer p WHERE p.plasiyer_giris_kodu = p_code;
    IF user_type = 2 THEN
        tur := 'O';
        tumu := true;
        RETURN;
    END IF;
    tur := 'P';
    restriction := regexp_replace(restriction, '^and\M', '', 'i');
    IF btrim(restriction) = '' THEN
        tumu := true;
        RETURN;
    END IF;
    IF NOT site_restriction_is_plain(restriction) THEN
        RETURN;
    END IF;
    BEGIN
        EXECUTE 'SELECT COALESCE(array_agg(CAST(cari_kod AS text)), ''{}'') FROM vw_caribakiye '
                || 'WHERE ('
                || restriction || ')' INTO hesaplar;
    EXCEPTION WHEN OTHERS THEN
        hesaplar := '{}'; -- a condition the server cannot run gives no customers
    END;
END $f$;

-- The policy functions: what this connection may see. A connection without identity (or whose
-- process id belonged to an earlier connection) sees nothing. PL/pgSQL keeps their plans for the
-- session; each policy calls them once per statement.
-- The accounts this connection sees; '{*}' when it sees every account (no account code is "*"),
-- so that one call per statement answers a policy.
CREATE OR REPLACE FUNCTION site_visible_accounts() RETURNS text[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = {PATH} AS $f$
DECLARE
    found_identity record;
BEGIN
    SELECT k.tumu, k.hesaplar INTO found_identity FROM tb_baglantikimlik k
     WHERE k.pid = pg_catalog.pg_backend_pid() AND k.baslangic = site_backend_start();
    IF NOT FOUND THEN
        RETURN '{}';
    END IF;
    RETURN CASE WHEN found_identity.tumu THEN '{*}'::text[] ELSE found_identity.hesaplar END;
END $f$;

CREATE OR REPLACE FUNCTION site_identity_code() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = {PATH} AS $f$
DECLARE
    answer text;
BEGIN
    SELECT k.kod INTO answer FROM tb_baglantikimlik k
     WHERE k.pid = pg_catalog.pg_backend_pid() AND k.baslangic = site_backend_start();
    RETURN answer;
END $f$;

-- The kind of this connection's identity: M customer, P representative, O office; null without.
CREATE OR REPLACE FUNCTION site_identity_kind() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = {PATH} AS $f$
DECLARE
    answer text;
BEGIN
    SELECT k.tur INTO answer FROM tb_baglantikimlik k
     WHERE k.pid = pg_catalog.pg_backend_pid() AND k.baslangic = site_backend_start();
    RETURN answer;
END $f$;

-- Whether order p_order is of account p_account and this connection sees that account: the
-- check of a written order line (one call per written row, no more than the caller may know).
CREATE OR REPLACE FUNCTION site_order_of_visible(p_order integer, p_account text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = {PATH} AS $f$
BEGIN
    RETURN ARRAY[p_account, '*'] && site_visible_accounts()
       AND EXISTS (SELECT 1 FROM tb_siparis o WHERE o.siparis_no = p_order
                                              AND o.cari_kodu = p_account);
END $f$;

-- The sign-ins with the connection's identity: the checks of version 12, then, on success, the
-- identity for this connection and for the issued token.
CREATE OR REPLACE FUNCTION site_customer_sign_in(p_code text, p_password text,
                                                 p_terminal integer, p_issue boolean,
                                                 OUT sonuc integer, OUT anahtar text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = {PATH} AS $f$
DECLARE
    who record;
BEGIN
    PERFORM site_clear_identity();
    SELECT l.sonuc, l.anahtar INTO sonuc, anahtar
      FROM site_customer_login(p_code, p_password, p_terminal, p_issue) l;
    IF sonuc IS DISTINCT FROM 0 THEN
        RETURN;
    END IF;
    SELECT * INTO who FROM site_identity_for(false, p_code);
    PERFORM site_set_identity(who.tur, p_code, who.tumu, who.hesaplar, anahtar);
END $f$;

CREATE OR REPLACE FUNCTION site_representative_sign_in(p_code text, p_password text,
                                                       p_issue boolean, OUT sonuc integer,
                                                       OUT erp_password text, OUT anahtar text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = {PATH} AS $f$
DECLARE
    who record;
BEGIN
    PERFORM site_clear_identity();
    SELECT l.sonuc, l.erp_password, l.anahtar INTO sonuc, erp_password, anahtar
      FROM site_representative_login(p_code, p_password, p_issue) l;
    IF sonuc IS DISTINCT FROM 0 THEN
        RETURN;
    END IF;
    SELECT * INTO who FROM site_identity_for(true, p_code);
    PERFORM site_set_identity(who.tur, p_code, who.tumu, who.hesaplar, anahtar);
END $f$;

-- Another connection of the signed-in program takes over the identity of the session token the
-- sign-in issued: true when the token is known; an unknown one leaves the connection without
-- identity.
CREATE OR REPLACE FUNCTION site_attach_session(p_token text) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = {PATH} AS $f$
DECLARE
    known record;
BEGIN
    PERFORM site_clear_identity();
    SELECT * INTO known FROM tb_oturumkimlik s WHERE s.anahtar = p_token;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    PERFORM site_set_identity(known.tur, known.kod, known.tumu, known.hesaplar, NULL);
    RETURN true;
END $f$;
)sql";

} // namespace

// Version 13 needs version 12, because its sign-ins call site_customer_login and
// site_representative_login. Through site_identity_for, a customer whose AYNICARI is 'G1' sees its
// own code and every card with AYNICARI 'G1'; with an empty AYNICARI it sees only its own code. A
// user of type 2, or a representative with an empty restriction, gets tumu true, which
// site_visible_accounts answers as '{*}'.
Migration rowSecurityMigration() {
    // The steps keep a fixed order: tables, then functions, then the REVOKE. {PATH} is replaced by
    // ownerSearchPath with no extra schema, because these functions call no pgcrypto function.
    // site_set_identity raises an error when the owner cannot read the process start time, instead
    // of storing an identity that no reader could match.
    return {13, "satır güvenliği", [](db::Database& db) {
                // Returning here completes version 13 on SQLite. Neither identity table nor any
                // function of this version is created there.
                if (db.backend() != db::Backend::PostgreSQL)
                    return;
                // The tables come before the functions. tb_oturumkimlik's key references the
                // version 12 token table, so that table must already exist. Deleting a token
                // cascades to its session identity, after which site_attach_session with the old
                // token answers false. tb_baglantikimlik has no such link, so a connection that
                // attached earlier keeps its row until its process signs in or attaches again.
                // hesaplar is never NULL, because site_set_identity stores '{}' for a NULL list.
                db.execScript(QString::fromUtf8(kTables));
                // Before a representative's PLSKISIT is run, one leading AND is stripped and the
                // rest is tokenized by site_restriction_is_plain. Take "and BOLGE = 'IST' OR BOLGE
                // IN ('ANK','IZM')", where BOLGE is a column of VW_CARIBAKIYE: every token passes,
                // and the condition selects the visible accounts. "upper(BOLGE)" fails because
                // upper is neither a column nor a keyword. "BOLGE (" fails because a parenthesis
                // follows a column, and "--" fails on its second minus. A refused condition gives
                // the representative no accounts, and so does one the server cannot run.
                db.execScript(QString::fromUtf8(kFunctions)
                                  .replace(QLatin1String("{PATH}"), ownerSearchPath(db)));
                // Only the client role gets the entry points (see grantClientAccess).
                db.execScript(QStringLiteral(
                    "REVOKE ALL ON FUNCTION site_backend_start(), site_clear_identity(), "
                    "site_set_identity(text, text, boolean, text[], text), "
                    "site_restriction_is_plain(text), site_identity_for(boolean, text), "
                    "site_visible_accounts(), site_identity_code(), site_identity_kind(), "
                    "site_order_of_visible(integer, text), "
                    "site_customer_sign_in(text, text, integer, boolean), "
                    "site_representative_sign_in(text, text, boolean), "
                    "site_attach_session(text) FROM PUBLIC"));
                // The policies themselves come after the last migration (site/SiteSchema.cpp).
            }};
}

} // namespace trelvanto::site
