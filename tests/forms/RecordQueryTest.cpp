// The record query of the base form over a real table, the same on SQLite and PostgreSQL:
// opening, adding, editing, cancelling and deleting rows, and the states it passes through.
#include "forms/RecordQuery.h"
#include "site/SiteFixture.h"

using namespace trelvanto;
using namespace trelvanto::forms;

namespace {

// Each test starts from the migrated schema plus the two seeded rows BALATA and SAFT, with a query
// on tb_robot keyed by inckeyno.
class RecordQueryTest : public MigratedSiteTest {
protected:
    void SetUp() override {
        MigratedSiteTest::SetUp();
        db->execScript(QStringLiteral(
            "INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('BALATA', 'BALTA');"
            "INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('SAFT', 'SAF SAFD')"));
        query = std::make_unique<RecordQuery>(*db, QStringLiteral("tb_robot"),
                                              QStringLiteral("inckeyno"));
        // Every state the query reports is recorded, so tests can check the exact sequence; setSql
        // alone reports nothing, which is why the first recorded state is the Browse from open().
        query->setStateListener([this](DataSetState s) { states.push_back(s); });
    }

    // Reads the table directly rather than through the query, so it shows what was really written;
    // ORDER BY d_kelime keeps the list stable, each entry as "d_kelime=y_kelime".
    QStringList stored() {
        QStringList words;
        for (const db::Row& row :
             db->query(QStringLiteral("SELECT d_kelime, y_kelime FROM tb_robot ORDER BY d_kelime")))
            words << row.text("d_kelime") + u'=' + row.text("y_kelime");
        return words;
    }

    std::unique_ptr<RecordQuery> query;
    std::vector<DataSetState> states;
};

TEST_P(RecordQueryTest, AddsARowAndKeepsWhatTheDatabaseGaveIt) {
    // The parameter matches neither seeded row, so the query opens with no rows and no current
    // row.
    query->setSql(QStringLiteral("select * from tb_robot where d_kelime=:d_kelime"),
                  {{"d_kelime", "YOK"}});
    EXPECT_FALSE(query->isOpen());
    query->open();
    EXPECT_EQ(query->state(), DataSetState::Browse);
    EXPECT_FALSE(query->hasCurrentRow());
    query->append();
    EXPECT_EQ(query->state(), DataSetState::Insert);
    EXPECT_FALSE(query->value("d_kelime").isValid());
    query->setValue("d_kelime", "DISK");
    // Field names are matched without regard to case: "Y_KELIME" and "y_kelime" reach the same
    // column, and the later write wins.
    query->setValue("Y_KELIME", "DIS");
    query->setValue("y_kelime", "DİSK DISC");
    EXPECT_EQ(query->value("Y_KELIME").toString(), QStringLiteral("DİSK DISC"));
    query->post();
    EXPECT_EQ(query->state(), DataSetState::Browse);
    ASSERT_TRUE(query->hasCurrentRow());
    // After post the row holds the key the database assigned; the test only requires it to be
    // above 2.
    EXPECT_GT(query->value("inckeyno").toInt(), 2); // the key the database generated
    EXPECT_EQ(query->value("d_kelime").toString(), QStringLiteral("DISK"));
    EXPECT_EQ(stored(), QStringList({"BALATA=BALTA", "DISK=DİSK DISC", "SAFT=SAF SAFD"}));
    EXPECT_EQ(states, (std::vector<DataSetState>{DataSetState::Browse, DataSetState::Insert,
                                                 DataSetState::Browse}));
}

// Ordering by d_kelime makes row 0 BALATA and row 1 SAFT.
TEST_P(RecordQueryTest, EditsCancelsAndDeletesByTheKey) {
    query->setSql(QStringLiteral("select * from tb_robot order by d_kelime"));
    query->open();
    ASSERT_EQ(query->rowCount(), 2);
    query->setCurrentRow(1);
    // Writing a field of a browsing row puts the query into Edit with no separate edit call.
    query->setValue("y_kelime", "SAFT MILI");
    EXPECT_EQ(query->state(), DataSetState::Edit);
    // cancel restores the row's previous values and writes nothing to the table.
    query->cancel();
    EXPECT_EQ(query->value("y_kelime").toString(), QStringLiteral("SAF SAFD"));
    EXPECT_EQ(stored(), QStringList({"BALATA=BALTA", "SAFT=SAF SAFD"}));

    // The current row is still SAFT after cancel, so this edit lands on the same row.
    query->setValue("y_kelime", "SAFT MILI");
    query->post();
    EXPECT_EQ(stored(), QStringList({"BALATA=BALTA", "SAFT=SAFT MILI"}));
    EXPECT_EQ(query->value("y_kelime").toString(), QStringLiteral("SAFT MILI"));

    // Moving to another row posts a pending edit.
    query->setValue("y_kelime", "SAFT KECE");
    query->setCurrentRow(0);
    EXPECT_EQ(query->state(), DataSetState::Browse);
    EXPECT_EQ(stored(), QStringList({"BALATA=BALTA", "SAFT=SAFT KECE"}));

    // Deleting BALATA leaves SAFT as the only row and makes it current, so the next delete removes
    // it.
    query->deleteCurrent();
    EXPECT_EQ(stored(), QStringList({"SAFT=SAFT KECE"}));
    EXPECT_EQ(query->rowCount(), 1);
    EXPECT_EQ(query->value("d_kelime").toString(), QStringLiteral("SAFT"));
    query->deleteCurrent();
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(query->hasCurrentRow());
    // With no current row a delete is a no-op and the query stays in Browse.
    query->deleteCurrent(); // nothing left: nothing happens
    EXPECT_EQ(query->state(), DataSetState::Browse);
}

TEST_P(RecordQueryTest, InsertIsDroppedByDeleteAndClosedQueriesRefuseEdits) {
    query->setSql(QStringLiteral("select * from tb_robot order by d_kelime"));
    // Before open, both writing a field and appending throw std::logic_error.
    EXPECT_THROW(query->setValue("y_kelime", "X"), std::logic_error);
    EXPECT_THROW(query->append(), std::logic_error);
    query->open();
    query->append();
    query->setValue("d_kelime", "YENI");
    // Deleting during Insert discards the unsaved row only, so the table still holds both seeded
    // rows.
    query->deleteCurrent(); // a new row only goes away
    EXPECT_EQ(query->state(), DataSetState::Browse);
    EXPECT_EQ(stored().size(), 2);
    // A name that matches no column of the query throws std::logic_error.
    EXPECT_THROW(query->setValue("y_kelime; DROP TABLE tb_robot", "X"), std::logic_error);
    // close returns the query to Inactive, empties its rows and reports Inactive to the listener.
    query->close();
    EXPECT_EQ(query->state(), DataSetState::Inactive);
    EXPECT_EQ(query->rowCount(), 0);
    EXPECT_EQ(states.back(), DataSetState::Inactive);
}

// Every test runs once for each backend from testBackends(); BackendParamName names the instances.
INSTANTIATE_TEST_SUITE_P(Backends, RecordQueryTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
