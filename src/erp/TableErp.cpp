/*
 * Builds the table-backed ERP. The library makes kernels over the site connection of the moment; a
 * kernel opens companies and makes document, query and print objects. All objects of an open
 * company share one CompanyState, and everything made by one library shares one CallGate. Every
 * ERP call passes the gate under its name before it does anything else.
 */
#include "erp/TableErp.h"

#include "common/PasswordDigest.h"
#include "db/Database.h"
#include "erp/CompanyState.h"
#include "erp/TableDocument.h"
#include "erp/TableObjects.h"

namespace trelvanto::erp {

namespace {

class TableCompany final : public Company {
public:
    explicit TableCompany(std::shared_ptr<CompanyState> state) : state_(std::move(state)) {}
    ~TableCompany() override {
        // Destroying the company without logOff still marks it closed and drops any connection it
        // opened, while documents that share the state keep it alive.
        state_->open = false;
        state_->owned.reset();
    }
    int branch() const override { return state_->branch; }
    void logOff() override {
        state_->gate->pass(ErpCall::LogOff);
        state_->open = false;
        state_->owned.reset();
        // Unlike destruction, logging off also clears the database pointer.
        state_->database = nullptr;
    }
    const std::shared_ptr<CompanyState>& state() const { return state_; }

private:
    std::shared_ptr<CompanyState> state_;
};

class TableKernel final : public Kernel {
public:
    // `output` is the library's, so that a later setOutput reaches open kernels too.
    TableKernel(db::Database& site, const CompanyConnector& connector,
                DocumentOutput* const& output, std::shared_ptr<CallGate> gate)
        : site_(site), connector_(connector), output_(output), gate_(std::move(gate)) {}

    std::unique_ptr<Company> openCompany(const CompanyLogin& login) override;
    std::unique_ptr<Document> newDocument(Company& company, DocumentKind kind) override {
        gate_->pass(ErpCall::NewDocument);
        return std::make_unique<TableDocument>(stateOf(company), kind);
    }
    std::unique_ptr<Query> newQuery(Company& company) override {
        gate_->pass(ErpCall::NewQuery);
        return std::make_unique<TableQuery>(stateOf(company));
    }
    std::unique_ptr<Printer> newPrinter(Company& company) override {
        gate_->pass(ErpCall::NewPrinter);
        return std::make_unique<TablePrinter>(stateOf(company));
    }
    void release() override {
        gate_->pass(ErpCall::Release);
        // Release only marks the kernel: requireLive then refuses later company opens and object
        // creation, but objects already made keep working on their company state.
        released_ = true;
    }

private:
    void requireLive() const {
        if (released_) {
            throw ErpError(QStringLiteral("ERP çekirdeği kapatılmış."));
        }
    }
    std::shared_ptr<CompanyState> stateOf(Company& company) const {
        requireLive();
        // Only a company opened by this ERP carries a CompanyState, so any other Company type is
        // refused.
        auto* table = dynamic_cast<TableCompany*>(&company);
        if (!table) {
            throw ErpError(QStringLiteral("Şirket bu ERP çekirdeğinde açılmamış."));
        }
        table->state()->db();
        return table->state();
    }
    // The ERP user must exist, be active and give the right password.
    static void checkUser(db::Database& db, const CompanyLogin& login);

    db::Database& site_;
    const CompanyConnector& connector_;
    DocumentOutput* const& output_;
    std::shared_ptr<CallGate> gate_;
    bool released_ = false;
};

void TableKernel::checkUser(db::Database& db, const CompanyLogin& login) {
    if (login.erpUser.trimmed().isEmpty()) {
        throw ErpError(QStringLiteral("Netsis kullanıcı adı verilmemiş."));
    }
    // On PostgreSQL a server function does the check and returns a code: 0 means a wrong name or
    // password, 1 an inactive user, and any other value passes.
    if (db.backend() == db::Backend::PostgreSQL) {
        // The client role cannot read the ERP users' digests: the owner's function compares.
        const int answer = asErp([&] {
            return db
                .scalar(QStringLiteral("SELECT site_erp_user_check(:KULLANICI_ADI, :SIFRE)"),
                        {{QStringLiteral("KULLANICI_ADI"), login.erpUser},
                         {QStringLiteral("SIFRE"), login.erpPassword}})
                .toInt();
        });
        if (answer == 0)
            throw ErpError(QStringLiteral("Kullanıcı adı veya şifre hatalı."));
        if (answer == 1)
            throw ErpError(QStringLiteral("Kullanıcı pasif: %1").arg(login.erpUser));
        return;
    }
    const db::RecordSet users = asErp([&] {
        return db.query(QStringLiteral("SELECT SIFRE, AKTIF FROM TBLKULLANICI "
                                       "WHERE KULLANICI_ADI = :KULLANICI_ADI"),
                        {{QStringLiteral("KULLANICI_ADI"), login.erpUser}});
    });
    // A missing user and a wrong password give the same message; the stored digest is compared
    // without regard to case, and the active flag is checked only after the password matches.
    if (users.isEmpty() ||
        users.row(0)
                .text(QStringLiteral("SIFRE"))
                .compare(passwordDigest(login.erpPassword), Qt::CaseInsensitive) != 0) {
        throw ErpError(QStringLiteral("Kullanıcı adı veya şifre hatalı."));
    }
    if (users.row(0).toInt(QStringLiteral("AKTIF")) == 0) {
        throw ErpError(QStringLiteral("Kullanıcı pasif: %1").arg(login.erpUser));
    }
}

std::unique_ptr<Company> TableKernel::openCompany(const CompanyLogin& login) {
    gate_->pass(ErpCall::OpenCompany);
    requireLive();
    // Only database type 0 is handled; any other type fails before a state is made or a connection
    // is opened.
    if (login.databaseType != 0) {
        throw ErpError(
            QStringLiteral("Veritabanı tipi desteklenmiyor: %1").arg(login.databaseType));
    }
    auto state = std::make_shared<CompanyState>();
    state->branch = login.branch;
    state->erpUser = login.erpUser;
    state->output = output_;
    state->gate = gate_;
    // A company database name made only of blanks counts as empty and uses the site connection,
    // which the company does not own; a named database needs a connector, and the state owns the
    // connection it opens.
    if (login.companyDatabase.trimmed().isEmpty()) {
        state->database = &site_;
    } else {
        if (!connector_) {
            throw ErpError(QStringLiteral("Şirket veritabanına bağlanılamıyor: %1")
                               .arg(login.companyDatabase));
        }
        // By the connector's contract, a db::DbError it throws comes out as an ErpError through
        // asErp.
        state->owned = asErp([&] { return connector_(login); });
        state->database = state->owned.get();
    }
    // The user is checked on the company database itself; if the check throws, the local state and
    // any connection it owns are destroyed with it.
    checkUser(*state->database, login);
    return std::make_unique<TableCompany>(std::move(state));
}

} // namespace

TableErpLibrary::TableErpLibrary(SiteConnection site, CompanyConnector connector,
                                 DocumentOutput* output)
    : gate_(std::make_shared<CallGate>()), site_(std::move(site)), connector_(std::move(connector)),
      output_(output) {}

TableErpLibrary::TableErpLibrary(db::Database& site, CompanyConnector connector,
                                 DocumentOutput* output)
    : TableErpLibrary([&site] { return &site; }, std::move(connector), output) {}

std::unique_ptr<Kernel> TableErpLibrary::createKernel() {
    gate_->pass(ErpCall::CreateKernel);
    // The site connection is asked for anew for each kernel; an empty function, a null connection
    // and a closed handle are all refused.
    db::Database* site = site_ ? site_() : nullptr;
    if (!site || !site->handle().isOpen()) {
        throw ErpError(QStringLiteral("ERP veritabanı bağlantısı açık değil."));
    }
    return std::make_unique<TableKernel>(*site, connector_, output_, gate_);
}

} // namespace trelvanto::erp
