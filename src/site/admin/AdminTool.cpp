/*
 * Implements the trelvanto-admin command line. runAdmin prints help or parses the arguments into a
 * Command, then dispatches to one run function. Parsing checks the command name, its allowed
 * options, and that exactly one of --sqlite or --pg names the site. Each run function opens the
 * site through SiteConnection: check, seed and set-password open it with the schema check, init
 * and migrate without it. Usage and input problems are thrown as Failure, database problems as
 * db::DbError, and runAdmin turns both into a message on the error stream and an exit code.
 */
#include "site/admin/AdminTool.h"

#include "common/PasswordDigest.h"
#include "db/Transaction.h"
#include "site/SiteConnection.h"
#include "site/SiteSchema.h"
#include "site/demo/DemoSeeder.h"
#include "site/schema/ClientAccess.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace trelvanto::site {

namespace {

// Bilingual usage text, printed unchanged by runAdmin for help requests and for an empty command
// line.
const char* const kHelp =
    R"(trelvanto-admin KOMUT [SEÇENEKLER]  /  trelvanto-admin COMMAND [OPTIONS]

Site veritabanı / the site database (one of):
  --sqlite DOSYA        SQLite file / SQLite dosyası
  --pg "ANAHTAR=DEĞER"  PostgreSQL, libpq keywords, e.g. "host=127.0.0.1 port=5432
                        user=trelvanto dbname=site"; the password comes from
                        PGPASSFILE, ~/.pgpass or a service file / şifre PostgreSQL'in
                        kendi şifre dosyasından okunur

Komutlar / commands:
  init [--client-role ROL]
                        yeni boş site oluşturur / creates a new, empty site
  migrate [--client-role ROL]
                        eksik şema adımlarını uygular / applies missing schema steps
                        PostgreSQL: --client-role iş istasyonlarının ortak rolünü
                        (en az yetkiyle) oluşturur ya da günceller; şifresi standart
                        girdinin ilk satırıdır (rol varsa boş satır şifreyi korur).
                        migrate, şemada yetkisi olan rollerin yetkilerini yeniler /
                        creates or updates the workstations' shared role with least
                        privilege; its password is the first line of standard input
                        (an empty line keeps an existing role's password); migrate
                        renews the rights of the roles the schema already grants
  seed [--products N] [--customers M] [--seed S] [--date YYYY-MM-DD]
                        tanıtım verisi yükler (aynı S ve gün aynı veriyi verir; tarihler
                        verilen güne, yoksa bugüne göredir) / loads deterministic demo
                        data dated to the given day, else today (the same S and day
                        give the same data)
  set-password (--customer KOD --terminal N | --rep KOD)
                        yeni şifreyi standart girdiden ilk satır olarak okur /
                        reads the new password as the first line of standard input
  check                 bağlantıyı ve şema sürümünü denetler / checks connection and schema
  --help                bu metin / this text
)";

// Thrown for usage and input errors; its message is shown to the user as it is.
struct Failure {
    QString message;
};

// A parsed command line: the command word, and each option mapped to its value under its name
// without the leading dashes.
struct Command {
    QString name;
    QHash<QString, QString> options;
    bool has(const QString& key) const { return options.contains(key); }
    QString value(const QString& key) const { return options.value(key); }
};

const QHash<QString, QStringList>& allowedOptions() {
    // For each command, the options it accepts besides --sqlite and --pg, which parse adds for
    // every command; the keys are also the only commands parse accepts.
    static const QHash<QString, QStringList> allowed = {
        {QStringLiteral("init"), {QStringLiteral("client-role")}},
        {QStringLiteral("migrate"), {QStringLiteral("client-role")}},
        {QStringLiteral("check"), {}},
        {QStringLiteral("seed"),
         {QStringLiteral("products"), QStringLiteral("customers"), QStringLiteral("seed"),
          QStringLiteral("date")}},
        {QStringLiteral("set-password"),
         {QStringLiteral("customer"), QStringLiteral("terminal"), QStringLiteral("rep")}},
    };
    return allowed;
}

// Throws Failure with a usage message on anything it does not understand.
Command parse(const QStringList& arguments) {
    Command command;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Every option takes the next argument as its value, whatever it looks like, so there are
        // no flag options. Example: migrate --sqlite site.db gives the name migrate and
        // sqlite=site.db.
        if (argument.startsWith(QStringLiteral("--"))) {
            const QString key = argument.mid(2);
            if (i + 1 >= arguments.size())
                throw Failure{QStringLiteral("'%1' bir değer bekliyor.").arg(argument)};
            // A repeated option replaces the earlier value.
            command.options.insert(key, arguments.at(++i));
        } else if (command.name.isEmpty()) {
            command.name = argument;
        } else {
            throw Failure{QStringLiteral("Beklenmeyen bağımsız değişken: '%1'.").arg(argument)};
        }
    }
    if (command.name.isEmpty())
        throw Failure{QStringLiteral("Komut verilmedi.")};
    if (!allowedOptions().contains(command.name))
        throw Failure{QStringLiteral("Bilinmeyen komut: '%1'.").arg(command.name)};
    QStringList allowed = allowedOptions().value(command.name);
    allowed << QStringLiteral("sqlite") << QStringLiteral("pg");
    for (auto it = command.options.cbegin(); it != command.options.cend(); ++it) {
        if (!allowed.contains(it.key()))
            throw Failure{
                QStringLiteral("'%1' komutu '--%2' seçeneğini almaz.").arg(command.name, it.key())};
    }
    // Equal means both were given or neither was.
    if (command.has(QStringLiteral("sqlite")) == command.has(QStringLiteral("pg")))
        throw Failure{QStringLiteral("Site veritabanını --sqlite DOSYA ya da --pg \"...\" ile "
                                     "tam olarak bir kez belirtin.")};
    return command;
}

db::ConnectionSettings connectionOf(const Command& command) {
    if (command.has(QStringLiteral("pg"))) {
        auto settings =
            db::ConnectionSettings::fromPostgresKeywords(command.value(QStringLiteral("pg")));
        settings.applicationName = QStringLiteral("trelvanto-admin");
        return settings;
    }
    db::ConnectionSettings settings;
    // Only the file is set; the other settings keep their defaults.
    settings.backend = db::Backend::SQLite;
    settings.sqliteFile = command.value(QStringLiteral("sqlite"));
    return settings;
}

// Returns fallback when the option is absent; otherwise the value must be an integer from 0 to
// maximum, with 0 accepted.
int positiveNumber(const Command& command, const QString& key, int fallback, int maximum) {
    if (!command.has(key))
        return fallback;
    bool ok = false;
    const int value = command.value(key).toInt(&ok);
    if (!ok || value < 0 || value > maximum)
        throw Failure{
            QStringLiteral("--%1 0 ile %2 arasında bir tam sayı olmalı.").arg(key).arg(maximum)};
    return value;
}

void removeSqliteFiles(const QString& path) {
    // The database file plus its WAL, shared-memory and rollback-journal files; QFile::remove just
    // returns false for one that does not exist.
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(path + suffix);
}

// The client role of --client-role (created or its password changed from the first line of `in`)
// and every role the schema grants already get the client's rights anew. PostgreSQL only.
void grantClientRoles(const Command& command, db::Database& database, QTextStream& in,
                      QTextStream& out) {
    const bool named = command.has(QStringLiteral("client-role"));
    // On SQLite there are no roles: naming one is an error, otherwise nothing happens.
    if (database.backend() != db::Backend::PostgreSQL) {
        if (named)
            throw Failure{
                QStringLiteral("--client-role yalnızca PostgreSQL sitesinde kullanılır.")};
        return;
    }
    // Roles the schema already grants are renewed as well, so their rights match the schema as
    // migrated.
    QStringList roles = clientRolesOf(database);
    if (named) {
        const QString role = command.value(QStringLiteral("client-role")).trimmed();
        if (role.isEmpty())
            throw Failure{QStringLiteral("--client-role bir rol adı bekliyor.")};
        // The password is the first line of in; the help text promises that an empty line keeps an
        // existing role's password.
        ensureClientRole(database, role, in.readLine());
        // A role already in the list is granted only once.
        if (!roles.contains(role))
            roles.append(role);
    }
    for (const QString& role : roles) {
        grantClientAccess(database, role);
        out << QStringLiteral("İstemci rolü yetkileri verildi: %1").arg(role) << Qt::endl;
    }
}

int runInit(const Command& command, QTextStream& out, QTextStream& in) {
    const db::ConnectionSettings settings = connectionOf(command);
    const bool sqlite = settings.backend == db::Backend::SQLite;
    // Refusing an existing file means the cleanup below can only delete a database this run
    // created.
    if (sqlite && QFileInfo::exists(settings.sqliteFile))
        throw Failure{QStringLiteral("'%1' zaten var; yeni site boş bir dosyaya kurulur.")
                          .arg(settings.sqliteFile)};
    try {
        auto database = openSiteForMaintenance(settings);
        // A non-zero version means the database already holds a site.
        if (schemaVersion(*database) != 0)
            throw Failure{
                QStringLiteral("Bu veritabanında zaten bir site var; 'migrate' kullanın.")};
        // One transaction: a failed step leaves no half-made site behind.
        db::Transaction transaction(*database);
        // migrate runs inside this transaction, so its steps join it instead of committing one by
        // one, and the client roles are granted in the same unit.
        migrate(*database);
        grantClientRoles(command, *database, in, out);
        transaction.commit();
        // Read after the commit, so it reports the version just built.
        out << QStringLiteral("Site oluşturuldu (şema sürümü %1).").arg(schemaVersion(*database))
            << Qt::endl;
    } catch (...) {
        // On any failure, including the Failure above, a SQLite site is deleted together with its
        // side files; on PostgreSQL nothing is removed here.
        if (sqlite)
            removeSqliteFiles(settings.sqliteFile);
        // Rethrown so that runAdmin reports the error and returns 1.
        throw;
    }
    return 0;
}

int runMigrate(const Command& command, QTextStream& out, QTextStream& in) {
    // Opened without the schema check, since an older version is what migrate is for.
    auto database = openSiteForMaintenance(connectionOf(command));
    // Kept for the final report of the versions before and after.
    const int before = schemaVersion(*database);
    if (before > latestSchemaVersion())
        checkSchema(*database); // throws the "newer than this program" message
    migrate(*database);
    grantClientRoles(command, *database, in, out);
    out << QStringLiteral("Şema sürümü %1 → %2.").arg(before).arg(schemaVersion(*database))
        << Qt::endl;
    return 0;
}

int runCheck(const Command& command, QTextStream& out) {
    // openSite throws unless the schema version matches, so the line below only appears for a
    // usable site.
    auto database = openSite(connectionOf(command));
    out << QStringLiteral("Bağlantı tamam; şema sürümü %1.").arg(schemaVersion(*database))
        << Qt::endl;
    return 0;
}

int runSeed(const Command& command, QTextStream& out) {
    demo::DemoOptions options;
    // Absent options keep the DemoOptions defaults; the seed defaults to 1.
    options.products =
        positiveNumber(command, QStringLiteral("products"), options.products, 10'000'000);
    options.customers =
        positiveNumber(command, QStringLiteral("customers"), options.customers, 1'000'000);
    options.seed =
        static_cast<quint64>(positiveNumber(command, QStringLiteral("seed"), 1, 1'000'000'000));
    // Without --date the data is dated to today, so runs on different days differ even with the
    // same seed.
    options.baseDate = QDate::currentDate();
    if (command.has(QStringLiteral("date"))) {
        // Anything that does not parse as yyyy-MM-dd, or names no real day, gives a Failure below.
        options.baseDate =
            QDate::fromString(command.value(QStringLiteral("date")), QStringLiteral("yyyy-MM-dd"));
        if (!options.baseDate.isValid())
            throw Failure{QStringLiteral("--date YYYY-AA-GG biçiminde geçerli bir gün olmalı.")};
    }
    // The site must be at the current version before demo data is written.
    auto database = openSite(connectionOf(command));
    // The seeder's progress lines go to the output stream as they come.
    demo::seedDemoSite(*database, options,
                       [&out](const QString& line) { out << line << Qt::endl; });
    out << QStringLiteral("Tanıtım verisi yüklendi.") << Qt::endl;
    return 0;
}

int runSetPassword(const Command& command, QTextStream& out, QTextStream& in) {
    const bool customer = command.has(QStringLiteral("customer"));
    const bool rep = command.has(QStringLiteral("rep"));
    // Exactly one of --customer and --rep must be given.
    if (customer == rep)
        throw Failure{QStringLiteral("--customer KOD --terminal N ya da --rep KOD verin.")};
    if (customer && !command.has(QStringLiteral("terminal")))
        throw Failure{QStringLiteral("Müşteri şifresi için --terminal N gerekli.")};
    // Only the first line of in is read, and it is checked before the database is opened.
    const QString password = in.readLine();
    if (password.isEmpty())
        throw Failure{QStringLiteral("Şifre boş bırakılamaz (standart girdinin ilk satırı).")};

    auto database = openSite(connectionOf(command));
    // Only the digest from passwordHash is written.
    const QString digest = passwordHash(password);
    int rows = 0;
    // Example: --terminal 3 updates column SIFRE3 in the customer's row.
    if (customer) {
        // --terminal was required above, so the fallback 0 is never used; positiveNumber rejects
        // values above 12, and an explicit 0 is rejected next.
        const int terminal = positiveNumber(command, QStringLiteral("terminal"), 0, 12);
        if (terminal < 1)
            throw Failure{QStringLiteral("Terminal numarası 1 ile 12 arasında olmalı.")};
        // The column is chosen from a checked number, never from outside text.
        rows = database->exec(
            QStringLiteral("UPDATE TB_CARISABIT SET SIFRE%1=:SIFRE WHERE CARI_KOD=:KOD")
                .arg(terminal),
            {{QStringLiteral("SIFRE"), digest},
             {QStringLiteral("KOD"), command.value(QStringLiteral("customer"))}});
    } else {
        rows = database->exec(
            QStringLiteral("UPDATE TB_PLASIYER SET SIFRE=:SIFRE WHERE PLASIYER_GIRIS_KODU=:KOD"),
            {{QStringLiteral("SIFRE"), digest},
             {QStringLiteral("KOD"), command.value(QStringLiteral("rep"))}});
    }
    // Any count other than exactly one updated row is reported as an unknown user code.
    if (rows != 1)
        throw Failure{
            QStringLiteral("'%1' kodlu kullanıcı bulunamadı.")
                .arg(command.value(customer ? QStringLiteral("customer") : QStringLiteral("rep")))};
    out << QStringLiteral("Şifre değiştirildi.") << Qt::endl;
    return 0;
}

} // namespace

int runAdmin(const QStringList& arguments, AdminStreams streams) {
    // Help takes precedence: --help or -h anywhere, or help as the first word. An empty command
    // line also prints help but exits with 2, as a usage error.
    if (arguments.isEmpty() || arguments.contains(QStringLiteral("--help")) ||
        arguments.contains(QStringLiteral("-h")) || arguments.first() == QStringLiteral("help")) {
        streams.out << QString::fromUtf8(kHelp);
        streams.out.flush();
        return arguments.isEmpty() ? 2 : 0;
    }
    Command command;
    try {
        // Parse errors exit with 2 and point to --help; errors while running a command exit with
        // 1.
        command = parse(arguments);
    } catch (const Failure& failure) {
        streams.err << QStringLiteral("trelvanto-admin: ") << failure.message
                    << QStringLiteral(" (--help)") << Qt::endl;
        return 2;
    }
    try {
        if (command.name == QStringLiteral("init"))
            return runInit(command, streams.out, streams.in);
        if (command.name == QStringLiteral("migrate"))
            return runMigrate(command, streams.out, streams.in);
        if (command.name == QStringLiteral("check"))
            return runCheck(command, streams.out);
        if (command.name == QStringLiteral("seed"))
            return runSeed(command, streams.out);
        // parse accepts only the five known commands, so the one left here is set-password.
        return runSetPassword(command, streams.out, streams.in);
    } catch (const Failure& failure) {
        streams.err << QStringLiteral("trelvanto-admin: ") << failure.message << Qt::endl;
    } catch (const db::DbError& error) {
        streams.err << QStringLiteral("trelvanto-admin: ") << error.message() << Qt::endl;
    }
    // Reached only after a reported Failure or DbError; any other exception propagates to the
    // caller.
    return 1;
}

} // namespace trelvanto::site
