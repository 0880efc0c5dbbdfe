// Search-word corrections as "Robot Kelime Kayıtları" keeps them in tb_robot, on both backends:
// stored folded, looked up by the text as typed, refused without both words, deleted, and read
// by the search at once.
#include "product/Corrections.h"
#include "catalogue/CatalogueTestSite.h"

using namespace trelvanto;
using namespace trelvanto::catalogue_test;
using namespace trelvanto::product;

namespace {

class CorrectionsTest : public CatalogueSiteTest {
protected:
    void SetUp() override {
        CatalogueSiteTest::SetUp();
        // The office keeps the corrections.
        record = std::make_unique<forms::RecordQuery>(officeSite(), QStringLiteral("tb_robot"),
                                                      QStringLiteral("inckeyno"));
        robot = std::make_unique<RobotCorrections>(*record);
        robot->start();
    }
    // The stored corrections as "d_kelime=y_kelime", by correct word.
    QStringList stored() {
        QStringList rows;
        for (const db::Row row : correctionList(officeSite()))
            rows << row.text(QStringLiteral("d_kelime")) + u'=' +
                        row.text(QStringLiteral("y_kelime"));
        return rows;
    }
    // Types the two words as the window's boxes pass them on, then "Kaydet".
    bool enterAndSave(const QString& dogru, const QString& yanlis) {
        robot->correctWordLeft(dogru);
        robot->wrongWordsEdited(yanlis);
        return robot->save(dogru, yanlis);
    }

    std::unique_ptr<forms::RecordQuery> record;
    std::unique_ptr<RobotCorrections> robot;
};

TEST_P(CorrectionsTest, ANewCorrectionIsStoredFolded) {
    EXPECT_EQ(record->state(), forms::DataSetState::Insert) << "the window starts a new row";
    ASSERT_TRUE(enterAndSave(QStringLiteral("ŞAFT"), QStringLiteral("ŞAF ŞAAFT ÇÖÜĞİI")));
    EXPECT_EQ(stored(), (QStringList{"FILTRE=FILITRE, FLTRE", "SAFT=SAF SAAFT COUGII"}));
    robot->reset();
    EXPECT_FALSE(record->hasCurrentRow()) << "the next word starts afresh";
}

TEST_P(CorrectionsTest, TheLookupUsesTheTextAsTyped) {
    ASSERT_TRUE(enterAndSave(QStringLiteral("ŞAFT"), QStringLiteral("SAAFT")));
    robot->reset();

    // ŞAFT is stored as SAFT: typing ŞAFT again finds nothing and starts a new row.
    robot->correctWordLeft(QStringLiteral("ŞAFT"));
    EXPECT_EQ(record->state(), forms::DataSetState::Insert);
    EXPECT_EQ(robot->wrongWords(), QString());
    robot->reset();

    // SAFT finds the stored row; its wrong words show and a change edits that row.
    robot->correctWordLeft(QStringLiteral("SAFT"));
    EXPECT_EQ(record->state(), forms::DataSetState::Browse);
    EXPECT_EQ(robot->wrongWords(), QStringLiteral("SAAFT"));
    robot->wrongWordsEdited(QStringLiteral("SAAFT ŞAF"));
    ASSERT_TRUE(robot->save(QStringLiteral("SAFT"), QStringLiteral("SAAFT ŞAF")));
    EXPECT_EQ(stored(), (QStringList{"FILTRE=FILITRE, FLTRE", "SAFT=SAAFT SAF"}));

    // A double-click on the list opens the row by its number.
    const QVariant key = db->scalar(QStringLiteral("SELECT inckeyno FROM tb_robot WHERE "
                                                   "d_kelime = 'FILTRE'"));
    EXPECT_EQ(robot->pick(key), QStringLiteral("FILTRE"));
    EXPECT_EQ(robot->wrongWords(), QStringLiteral("FILITRE, FLTRE"));
    // Leaving the box empty changes nothing.
    robot->correctWordLeft(QString());
    EXPECT_EQ(robot->wrongWords(), QStringLiteral("FILITRE, FLTRE"));
}

TEST_P(CorrectionsTest, ASaveWithoutBothWordsIsRefusedAndTheRowStaysInEditing) {
    const struct {
        const char* dogru;
        const char* yanlis;
    } cases[] = {{"BUJI", ""}, {"", "BUCI"}, {"", ""}};
    for (const auto& c : cases) {
        robot->start();
        robot->correctWordLeft(QString::fromUtf8(c.dogru));
        robot->wrongWordsEdited(QString::fromUtf8(c.yanlis));
        EXPECT_FALSE(robot->save(QString::fromUtf8(c.dogru), QString::fromUtf8(c.yanlis)))
            << c.dogru << "/" << c.yanlis;
        EXPECT_EQ(record->state(), forms::DataSetState::Insert);
    }
    // The box holds wrong words that never reached the row: refused too.
    robot->start();
    robot->correctWordLeft(QStringLiteral("BUJI"));
    EXPECT_FALSE(robot->save(QStringLiteral("BUJI"), QStringLiteral("BUCI")));
    EXPECT_EQ(stored(), QStringList{"FILTRE=FILITRE, FLTRE"});
}

TEST_P(CorrectionsTest, TheSearchReadsASavedCorrectionAtOnce) {
    const auto found = [this](const char* metin) {
        return codesOf(
            customerSite()
                .call(QStringLiteral("ap_Liste"), with({{"METIN", QString::fromUtf8(metin)}}))
                .rows);
    };
    EXPECT_EQ(found("balta"), QStringList{});
    ASSERT_TRUE(enterAndSave(QStringLiteral("BALATASI"), QStringLiteral("BALTA BALATSI")));
    EXPECT_EQ(found("balta"), QStringList{kBlt});

    // Deleted: the wrong spelling finds nothing again.
    robot->correctWordLeft(QStringLiteral("BALATASI"));
    record->deleteCurrent();
    robot->reset();
    EXPECT_EQ(found("balta"), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Backends, CorrectionsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
