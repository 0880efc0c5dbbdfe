// Complementary groups on the small catalogue: a product's group list, the members a group's
// choice searches for (a code with ğ travels as ð and still finds its product), and the
// maintenance rules of groups and members.
#include "catalogue/CatalogueTestSite.h"

#include "catalogue/CatalogueSearch.h"
#include "equivalents/ComplementaryGroups.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "support/FixedClock.h"
#include "support/ScriptedInteraction.h"

#include <QTemporaryDir>

using namespace trelvanto;
using namespace trelvanto::equivalents;
using namespace trelvanto::catalogue_test;

namespace {

// kBakim is the description of the group that the catalogue fixture already holds. The tests
// expect that group to carry the id read into `bakim` in SetUp.
const QString kBakim = QStringLiteral("Bakım");
// The code contains "ğ", which lets the tests check how such codes are carried in the member list.
const QString kYag = QStringLiteral("Yağ-Kit-1");

class ComplementaryTest : public CatalogueSiteTest {
protected:
    // `bakim` is read before any test group exists, so the highest id names the fixture's own
    // group. The inserted card makes kYag a known stock code, so member saves can accept it.
    void SetUp() override {
        CatalogueSiteTest::SetUp();
        bakim = db->scalar(QStringLiteral("SELECT MAX(tamamlayici_id) FROM tb_tamamlayici_urun"))
                    .toInt();
        db->exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, "
                                "SATIS_FIAT1) VALUES (:K, 'YAĞ DEĞİŞİM KİTİ', 'BOSCH', 30)"),
                 {{QStringLiteral("K"), kYag}});
    }

    // The office keeps the groups.
    int addGroup(const QString& name, const QStringList& members) {
        // With no id, saveGroup creates a group and returns its new id. The result is dereferenced
        // without a check, so callers must pass a name that is not blank.
        const int id = *saveGroup(officeSite(), std::nullopt, name);
        // Every member is expected to save as Saved, so helper calls fail loudly if a listed code
        // is refused.
        for (const QString& code : members)
            EXPECT_EQ(saveMember(officeSite(), interaction, id, std::nullopt, code),
                      MemberSave::Saved);
        return id;
    }

    int bakim = 0;
    ScriptedInteraction interaction;
};

// Collects the text of the named column from each row, in row order.
QStringList column(const db::RecordSet& rows, const char* name) {
    QStringList out;
    for (const db::Row row : rows)
        out.append(row.text(QString::fromLatin1(name)));
    return out;
}

TEST_P(ComplementaryTest, AProductInTwoGroupsListsBothAndEachGroupSearchesOnlyItsMembers) {
    db::Database& site = customerSite();
    const int filtre = addGroup(QStringLiteral("Filtre seti"), {kFlt, kAbc});
    const db::RecordSet groups = groupsOfStock(site, kAbc);
    // Both groups that contain kAbc are listed, the fixture's group first. The id column is
    // checked in the same order, so each description is paired with its id.
    EXPECT_EQ(column(groups, "aciklama"), (QStringList{kBakim, QStringLiteral("Filtre seti")}));
    EXPECT_EQ(column(groups, "tamamlayici_id"),
              (QStringList{QString::number(bakim), QString::number(filtre)}));
    EXPECT_EQ(groupMembers(site, filtre), (QStringList{kFlt, kAbc})); // in the order added
    // A product that belongs to no group lists nothing.
    EXPECT_TRUE(groupsOfStock(site, kSft).isEmpty());

    // The choice runs the catalogue's complementary search with the members.
    QTemporaryDir dir;
    // The search needs properties backed by a settings file, so the file is placed in a temporary
    // directory that is removed after the test.
    shell::LocalSettings settings(dir.filePath(QStringLiteral("Ayarlar.ini")));
    shell::TProperties properties(settings);
    shell::TProgramUser user;
    // The user is a customer ("H" means not a representative) signed to kCustomer, with searching
    // allowed.
    user.Plasiyermi = QStringLiteral("H");
    user.CariKodu = kCustomer;
    user.Aramayapsin = true;
    // A fixed clock keeps any time-dependent part of the search the same on every run.
    FixedClock clock{QDateTime(QDate(2024, 3, 1), QTime(9, 0))};
    catalogue::CatalogueSearch search(site, user, properties, interaction, clock);
    // The members were added as kFlt, kAbc but come back as kAbc, kFlt, so the search's row order
    // does not follow the member order.
    EXPECT_EQ(codesOf(search.complementarySearch(groupMembers(site, filtre))->rows),
              (QStringList{kAbc, kFlt}));
    EXPECT_EQ(codesOf(search.complementarySearch(groupMembers(site, bakim))->rows),
              (QStringList{kQuote, kAbc}));

    // A member code with ğ travels as ð in the list and finds its product.
    const int kit = addGroup(QStringLiteral("Yağ bakımı"), {kYag});
    // The list text starts with a space and is a parenthesised, quoted list of codes. The expected
    // text is written as UTF-8 bytes, in which the "ğ" of kYag appears as "ð".
    EXPECT_EQ(catalogue::CatalogueSearch::complementaryList(groupMembers(site, kit)),
              QString::fromUtf8(" ('Ya\xC3\xB0-Kit-1')"));
    EXPECT_EQ(codesOf(search.complementarySearch(groupMembers(site, kit))->rows),
              (QStringList{kYag}));
    // A group without members does nothing.
    const int empty = addGroup(QStringLiteral("Boş"), {});
    // With no members the search returns no result at all, not an empty one.
    EXPECT_FALSE(search.complementarySearch(groupMembers(site, empty)).has_value());
}

TEST_P(ComplementaryTest, AGroupNeedsANameAndTakesItsMembersAlongWhenDeleted) {
    db::Database& office = officeSite();
    // A name that is empty or only spaces is refused, both for a new group and when renaming the
    // existing one. The group keeps its old name, as the next check shows.
    EXPECT_FALSE(saveGroup(office, std::nullopt, QString()).has_value());
    EXPECT_FALSE(saveGroup(office, std::nullopt, QStringLiteral("   ")).has_value());
    EXPECT_FALSE(saveGroup(office, bakim, QString()).has_value());
    EXPECT_EQ(column(complementaryGroups(office), "aciklama"), (QStringList{kBakim}));

    const int id = addGroup(QStringLiteral("Aks seti"), {kSft});
    // Renaming returns the same id, and the list is ordered by description, so "Aks takımı" sorts
    // before kBakim.
    EXPECT_EQ(saveGroup(office, id, QStringLiteral("Aks takımı")), id);
    EXPECT_EQ(column(complementaryGroups(office), "aciklama"),
              (QStringList{QStringLiteral("Aks takımı"), kBakim}));

    // Scripted answers are used in order. The first "no" keeps the group, and the second "yes"
    // deletes it. Both calls ask the same question.
    interaction.answers << false << true;
    EXPECT_FALSE(deleteGroup(office, interaction, id)); // "Hayır"
    EXPECT_TRUE(deleteGroup(office, interaction, id));
    EXPECT_EQ(interaction.questions,
              (QStringList(2, QStringLiteral("Kayıt silinecek eminmisiniz...."))));
    EXPECT_EQ(column(complementaryGroups(office), "aciklama"), (QStringList{kBakim}));
    // Deleting a group also removes its rows from tb_tamamlayici_urundetay, so no members are left
    // behind.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE "
                                        "tamamlayici_id = :G"),
                         {{QStringLiteral("G"), id}})
                  .toInt(),
              0);
}

TEST_P(ComplementaryTest, AMemberNeedsAGroupAndAKnownStockCode) {
    db::Database& office = officeSite();
    // Saving without a group gives NoGroup and the caution message checked below. That message is
    // the only one the whole test produces.
    EXPECT_EQ(saveMember(office, interaction, std::nullopt, std::nullopt, kSft),
              MemberSave::NoGroup);
    EXPECT_EQ(
        interaction.messages,
        (QList<ScriptedInteraction::Message>{
            {MessageKind::Caution, QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız...")}}));
    // Each case is refused without a message. These are an empty code from a cancelled lookup, an
    // unknown card, a code whose letter case differs from the card's (the match is exact), and a
    // code already in the group. Only kSft is new and known.
    const struct {
        QString code;
        MemberSave expected;
    } cases[] = {
        {QString(), MemberSave::Refused},                    // a cancelled lookup
        {QStringLiteral("YOK-99"), MemberSave::Refused},     // no such card
        {QStringLiteral("abc-123.45"), MemberSave::Refused}, // codes are exact
        {kAbc, MemberSave::Refused},                         // in the group already
        {kSft, MemberSave::Saved},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saveMember(office, interaction, bakim, std::nullopt, c.code), c.expected)
            << c.code.toStdString();
    EXPECT_EQ(interaction.messages.size(), 1) << "refused saves are silent";

    const db::RecordSet members = membersWithNames(office, bakim);
    // Members come back in the order they were added: the fixture's two members, then kSft.
    EXPECT_EQ(column(members, "stok_kodu"), (QStringList{kAbc, kQuote, kSft}));
    EXPECT_EQ(column(members, "stok_adi"),
              (QStringList{QStringLiteral("YAĞ FİLTRESİ"), QStringLiteral("CONTA"),
                           QStringLiteral("ŞAFT KAVRAMASI")}));

    // A member's code changed, then the member deleted after the question.
    const int key = members.row(2).toInt(QStringLiteral("inckeyno"));
    // Editing a member to an unknown code is refused. Editing it to kYag then succeeds in place:
    // the member keeps its position while its code changes.
    EXPECT_EQ(saveMember(office, interaction, bakim, key, QStringLiteral("YOK-99")),
              MemberSave::Refused);
    EXPECT_EQ(saveMember(office, interaction, bakim, key, kYag), MemberSave::Saved);
    EXPECT_EQ(column(membersWithNames(office, bakim), "stok_kodu"),
              (QStringList{kAbc, kQuote, kYag}));
    // One "yes" answer is queued for the delete's question.
    interaction.answers << true;
    EXPECT_TRUE(deleteMember(office, interaction, key));
    EXPECT_EQ(groupMembers(office, bakim), (QStringList{kAbc, kQuote}));
}

// The suite runs once for each backend returned by testBackends(), and BackendParamName() names
// each run.
INSTANTIATE_TEST_SUITE_P(Backends, ComplementaryTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
