/*
 * Runs the main window's start-up as a fixed list of member steps, each of which either returns
 * nothing to go on or a StartupEnd that stops the run. Steps share the references handed in at
 * construction plus the settings_ and rights_ they fill. Later steps read what earlier ones left:
 * programActive reads the settings that loadSettings stored, and every step after signIn relies on
 * the session it opened. run() checks GirisYapildi after each step, turns any exception into
 * Failed through report(), and clears the session on every end but Completed. The free functions
 * query the site connection directly.
 */
#include "shell/StartupSequence.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "shell/ErrorClassifier.h"
#include "shell/PresenceWatchdog.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "shell/SessionFlags.h"

#include <array>

namespace trelvanto::shell {

QString updateFailedMessage() {
    return QStringLiteral("Güncelleme başarısız..");
}

QString invoiceLockedMessage() {
    return QStringLiteral("Müşteri Fatura işlemlerine kilitli");
}

QString allLockedMessage() {
    return QStringLiteral("Müşteri Tüm işlemlere Kilitli");
}

// Each enumerator maps to a fixed name; a value outside the listed cases falls through to an empty
// string.
QString featureStepName(FeatureStep step) {
    switch (step) {
    case FeatureStep::StartupMessages:
        return QStringLiteral("startupMessages");
    case FeatureStep::GridCaptions:
        return QStringLiteral("gridCaptions");
    case FeatureStep::SearchPickLists:
        return QStringLiteral("searchPickLists");
    case FeatureStep::ColumnSettings:
        return QStringLiteral("columnSettings");
    case FeatureStep::BrandGridAdjustments:
        return QStringLiteral("brandGridAdjustments");
    case FeatureStep::DueDateWarning:
        return QStringLiteral("dueDateWarning");
    case FeatureStep::ChequeWarning:
        return QStringLiteral("chequeWarning");
    case FeatureStep::SecondPosPage:
        return QStringLiteral("secondPosPage");
    case FeatureStep::ClearWebCache:
        return QStringLiteral("clearWebCache");
    }
    return {};
}

// Same mapping as featureStepName, with an empty string for any value not listed.
QString featureQuestionName(FeatureQuestion question) {
    switch (question) {
    case FeatureQuestion::SpecialAgingFlagged:
        return QStringLiteral("specialAgingFlagged");
    case FeatureQuestion::OrderBalancesHaveRows:
        return QStringLiteral("orderBalancesHaveRows");
    }
    return {};
}

// Rows come back already distinct, non-empty and sorted by the query, so the list is appended in
// row order without further filtering.
QStringList representativeCodes(db::Database& site) {
    const db::RecordSet rows = site.query(QStringLiteral(
        "SELECT DISTINCT PLASIYER_KODU FROM TB_CARISABIT WHERE PLASIYER_KODU IS NOT NULL "
        "AND PLASIYER_KODU <> '' ORDER BY PLASIYER_KODU"));
    QStringList codes;
    for (const db::Row& row : rows)
        codes.append(row.text(QStringLiteral("PLASIYER_KODU")));
    return codes;
}

bool sharesAccountGroup(db::Database& site, const QString& ayniCari) {
    // An empty group code is answered without a query, so it never matches accounts whose code is
    // also empty.
    if (ayniCari.isEmpty())
        return false;
    const QVariant count =
        site.scalar(QStringLiteral("select count(*) from VW_CARI where AYNICARI <> '' AND "
                                   "AYNICARI =:AYNIKOD"),
                    {{QStringLiteral("AYNIKOD"), ayniCari}});
    // The count includes the user's own account, so only a result of 2 or more means another
    // account shares the group; a count of 1 gives false.
    return count.toInt() > 1;
}

ProgramActivity ProgramAktifMi(db::Database& site, int userType) {
    // User type 2 returns a default ProgramActivity before any query runs.
    if (userType == 2)
        return {};
    const db::RecordSet rows =
        site.query(QStringLiteral("SELECT PROGRAMMUSTERI_ISPASSIVE, PROGRAMPLASIYER_ISPASSIVE, "
                                  "PROGRAMPASSIVE_MESSAGE FROM TB_AYARLAR"));
    // With no settings row, the default ProgramActivity is returned.
    if (rows.isEmpty())
        return {};
    const db::Row row = rows.row(0);
    MainWindowSettings settings;
    // Only the three switches are filled into a fresh settings object, and the settings-based
    // overload then makes the decision. Both call sites therefore apply the same rule.
    SiteColumnEffects& switches = settings.columns.emplace();
    switches.programMusteriPassive = row.toBool(QStringLiteral("PROGRAMMUSTERI_ISPASSIVE"));
    switches.programPlasiyerPassive = row.toBool(QStringLiteral("PROGRAMPLASIYER_ISPASSIVE"));
    switches.programPassiveMessage = row.text(QStringLiteral("PROGRAMPASSIVE_MESSAGE"));
    return ProgramAktifMi(settings, userType);
}

StartupSequence::StartupSequence(TProperties& properties, TProgramUser& user, SessionFlags& session,
                                 std::unique_ptr<db::Database>& dbSirket, Interaction& interaction,
                                 StartupWindow& window, StartupHooks hooks, QString programVersion)
    : properties_(properties), user_(user), session_(session), dbSirket_(dbSirket),
      interaction_(interaction), window_(window), hooks_(std::move(hooks)),
      programVersion_(std::move(programVersion)) {}

// Steps run in array order. Reordering matters: programActive needs loadSettings' result, and
// every later step needs signIn's open session.
StartupEnd StartupSequence::run() {
    static constexpr std::array<Step, 27> steps{
        &StartupSequence::signIn,
        &StartupSequence::passwordChange,
        &StartupSequence::startupMessages,
        &StartupSequence::loadSettings,
        &StartupSequence::customerChoice,
        &StartupSequence::programActive,
        &StartupSequence::gridCaptions,
        &StartupSequence::representativePickLists,
        &StartupSequence::presence,
        &StartupSequence::searchPickLists,
        &StartupSequence::followListTimer,
        &StartupSequence::columnSettings,
        &StartupSequence::caption,
        &StartupSequence::brandGridAdjustments,
        &StartupSequence::dueDateWarning,
        &StartupSequence::chequeWarning,
        &StartupSequence::secondPosPage,
        &StartupSequence::webCache,
        &StartupSequence::rightsAndAccountState,
        &StartupSequence::specialAging,
        &StartupSequence::connectionWatchdog,
        &StartupSequence::notificationSound,
        &StartupSequence::versionCheck,
        &StartupSequence::orderBalances,
        &StartupSequence::stockMovementMenu,
        &StartupSequence::modalHooks,
        &StartupSequence::contentTimers,
    };

    StartupEnd end = StartupEnd::Completed;
    try {
        // The loop stops at the first step that returns an end. It also stops when a step returns
        // nothing but has left the session closed, which yields SessionClosed.
        for (const Step step : steps) {
            if (const std::optional<StartupEnd> stop = (this->*step)()) {
                end = *stop;
                break;
            }
            if (!session_.GirisYapildi) {
                end = StartupEnd::SessionClosed;
                break;
            }
        }
    } catch (const std::exception& error) {
        report(error);
        end = StartupEnd::Failed;
    }
    // Clearing the flag here covers ends that steps return themselves, such as NoCustomer or
    // VersionMismatch, which leave GirisYapildi untouched.
    if (end != StartupEnd::Completed)
        session_.GirisYapildi = false;
    return end;
}

// The connection is read through the owner's pointer on every call, so a connection the sign-in
// replaced is the one used. A null pointer throws the lost-connection DbError.
db::Database& StartupSequence::site() {
    if (!dbSirket_)
        throw db::DbError(connectionLostMessage(), {}, true);
    return *dbSirket_;
}

void StartupSequence::call(const std::function<void()>& hook) {
    if (hook)
        hook();
}

// Order of handling: the errorCapture hook takes every error when set. Otherwise errors
// HataKontrol recognises get the lost-connection caution, and all others get their text.
void StartupSequence::report(const std::exception& error) {
    if (hooks_.errorCapture) {
        hooks_.errorCapture(error);
        return;
    }
    if (HataKontrol(error)) {
        interaction_.inform(MessageKind::Caution, connectionLostMessage());
        return;
    }
    // A DbError shows its own message(); any other exception shows what(), read as UTF-8.
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    const QString text = dbError ? dbError->message() : QString::fromUtf8(error.what());
    interaction_.inform(MessageKind::Caution, QStringLiteral("Hata : ") + text);
}

std::optional<StartupEnd> StartupSequence::signIn() {
    // The flag is cleared first, so only the sign-in hook setting it counts. With no hook set, the
    // run ends with NoSignIn.
    session_.GirisYapildi = false;
    call(hooks_.signIn);
    if (!session_.GirisYapildi)
        return StartupEnd::NoSignIn;
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::passwordChange() {
    if (session_.SifreDegismeli && hooks_.changePassword) {
        hooks_.changePassword(true);
        // The flag is cleared only when a dialog was shown; without the hook SifreDegismeli stays
        // set.
        session_.SifreDegismeli = false;
    }
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::startupMessages() {
    return feature(FeatureStep::StartupMessages);
}

std::optional<StartupEnd> StartupSequence::loadSettings() {
    SettingsUser who;
    who.userType = user_.KullaniciTipi;
    who.isRepresentative = user_.isRepresentative();
    who.siparisMessage = user_.SiparisMessage;
    who.posMessage = user_.PosMessage;
    who.isOzelFiyat = user_.IsOzelFiyat;
    who.cariPlasiyerKodu = user_.CariPlasiyerKodu;
    // The loaded settings are kept for programActive and siteSettings() before the window applies
    // them.
    settings_ = loadSiteSettings(site(), properties_, who);
    window_.applySiteSettings(*settings_);
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::customerChoice() {
    if (user_.isRepresentative()) {
        window_.enableCustomerChoice(true);
        // With no lookup hook the code is empty, so a representative can then never get past this
        // step.
        const QString code =
            hooks_.chooseCustomer ? hooks_.chooseCustomer(user_.PlasiyerCariKisit) : QString();
        if (code.isEmpty())
            return StartupEnd::NoCustomer;
        // Loading the chosen customer uses the current site connection and the user's terminal
        // number.
        user_.MusteriYukle(site(), code, user_.TerninalNo);
    } else if (properties_.CokluCari && sharesAccountGroup(site(), user_.AyniCari)) {
        window_.enableCustomerChoice(false);
    }
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::programActive() {
    // If settings were never loaded, a default-constructed MainWindowSettings is judged instead.
    const ProgramActivity activity =
        ProgramAktifMi(settings_ ? *settings_ : MainWindowSettings{}, user_.KullaniciTipi);
    if (activity.aktif)
        return std::nullopt;
    interaction_.inform(MessageKind::Caution, activity.message);
    return StartupEnd::ProgramPassive;
}

std::optional<StartupEnd> StartupSequence::gridCaptions() {
    return feature(FeatureStep::GridCaptions);
}

std::optional<StartupEnd> StartupSequence::representativePickLists() {
    window_.setRepresentativeCodes(representativeCodes(site()));
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::presence() {
    window_.AppUserKontrol();
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::searchPickLists() {
    return feature(FeatureStep::SearchPickLists);
}

std::optional<StartupEnd> StartupSequence::followListTimer() {
    window_.startFollowListTimer();
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::columnSettings() {
    return feature(FeatureStep::ColumnSettings);
}

std::optional<StartupEnd> StartupSequence::caption() {
    window_.setCaption(properties_.Company);
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::brandGridAdjustments() {
    return feature(FeatureStep::BrandGridAdjustments);
}

std::optional<StartupEnd> StartupSequence::dueDateWarning() {
    return feature(FeatureStep::DueDateWarning);
}

std::optional<StartupEnd> StartupSequence::chequeWarning() {
    return feature(FeatureStep::ChequeWarning);
}

std::optional<StartupEnd> StartupSequence::secondPosPage() {
    return feature(FeatureStep::SecondPosPage);
}

std::optional<StartupEnd> StartupSequence::webCache() {
    return feature(FeatureStep::ClearWebCache);
}

// Each page step is delegated to the window; none of them can end the start-up from here.
std::optional<StartupEnd> StartupSequence::feature(FeatureStep step) {
    window_.runFeatureStep(step);
    return std::nullopt;
}

// Customers have their rights loaded and applied. A representative instead gets the quick-customer
// panel when enabled, plus a caution for a locked account.
std::optional<StartupEnd> StartupSequence::rightsAndAccountState() {
    if (!user_.isRepresentative()) {
        rights_ = YetkiYukle(site(), user_, user_.CariKodu, user_.TerninalNo);
        window_.applyRights(rights_);
        // For customers the state "B" caution appears only when the site's invoice lock is on, and
        // it uses the site's own text.
        if (properties_.FaturaKilit && user_.Durumu == QLatin1String("B"))
            interaction_.inform(MessageKind::Caution, properties_.FaturaMesaj);
        return std::nullopt;
    }
    if (properties_.SepetRehber_HizliCari)
        window_.showQuickCustomerPanel();
    // Representatives get fixed texts: state "B" gives the invoice-locked caution, "C" the
    // all-locked one, and any other state gives none.
    if (user_.Durumu == QLatin1String("B"))
        interaction_.inform(MessageKind::Caution, invoiceLockedMessage());
    else if (user_.Durumu == QLatin1String("C"))
        interaction_.inform(MessageKind::Caution, allLockedMessage());
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::specialAging() {
    if (!properties_.OzelYaslandirma)
        return std::nullopt;
    window_.showAgingPage();
    // The aging page is shown whenever the option is on; the work area switches to it only when a
    // page reports the current account as flagged.
    if (window_.askFeatures(FeatureQuestion::SpecialAgingFlagged)) {
        window_.showPage(QLatin1String(startup_pages::Finans),
                         QLatin1String(startup_pages::Yaslandirma),
                         QLatin1String(startup_pages::FinansButton));
    }
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::connectionWatchdog() {
    // The watchdog is started only when MakerHost is false.
    if (!properties_.MakerHost)
        window_.startConnectionWatchdog();
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::notificationSound() {
    // The sound is taken only for office users and only from a set hook; otherwise BildirimSesi
    // keeps its value.
    if (user_.KullaniciTipi == kOfficeUser && hooks_.notificationSound)
        session_.BildirimSesi = hooks_.notificationSound();
    return std::nullopt;
}

// Any difference between the site's required version string and programVersion_ counts as a
// mismatch; there is no ordering of versions.
std::optional<StartupEnd> StartupSequence::versionCheck() {
    if (properties_.Versiyon == programVersion_)
        return std::nullopt;
    // A missing wizard hook counts as a failed update.
    const bool updated = hooks_.runUpdateWizard && hooks_.runUpdateWizard();
    if (!updated)
        interaction_.inform(MessageKind::Caution, updateFailedMessage());
    // The run ends here whether or not the update succeeded.
    return StartupEnd::VersionMismatch;
}

std::optional<StartupEnd> StartupSequence::orderBalances() {
    // The second condition is asked only when the site option is on, so pages are not queried
    // otherwise.
    if (properties_.SiparisBakiyeGorunsun &&
        window_.askFeatures(FeatureQuestion::OrderBalancesHaveRows)) {
        window_.showPage(QLatin1String(startup_pages::Siparis),
                         QLatin1String(startup_pages::SiparisBakiye),
                         QLatin1String(startup_pages::SiparisButton));
    }
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::stockMovementMenu() {
    window_.enableStockMovementMenu();
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::modalHooks() {
    window_.installModalHooks();
    return std::nullopt;
}

std::optional<StartupEnd> StartupSequence::contentTimers() {
    window_.startContentTimers();
    return std::nullopt;
}

} // namespace trelvanto::shell
