/*
 * Drives the window's single record query over tb_robot. Each step replaces its SQL and reopens
 * it, then reads or writes the current row's d_kelime and y_kelime. Wrong words reach the row
 * through wrongWordsEdited(), and save() posts only after that has filled y_kelime. Both words are
 * folded before the post.
 */
#include "product/Corrections.h"

#include "common/TurkishText.h"

namespace trelvanto::product {

namespace {

// These are the column names, and kDogru is also the bound parameter's name in correctWordLeft().
const QString kDogru = QStringLiteral("d_kelime");
const QString kYanlis = QStringLiteral("y_kelime");

bool editing(const forms::RecordQuery& q) {
    return q.state() == forms::DataSetState::Edit || q.state() == forms::DataSetState::Insert;
}

} // namespace

QString correctionListSql() {
    return QStringLiteral("select * from tb_robot order by d_kelime");
}

db::RecordSet correctionList(db::Database& db) {
    return db.query(correctionListSql());
}

void RobotCorrections::start() {
    reset();
    record_.append();
}

void RobotCorrections::correctWordLeft(const QString& typed) {
    if (typed.isEmpty())
        return;
    record_.setSql(QStringLiteral("select * from tb_robot where d_kelime=:d_kelime"),
                   {{kDogru, typed}});
    record_.open();
    // An existing row for the word stays current, so its wrong words can be shown and edited.
    if (record_.rowCount() > 0)
        return;
    if (record_.state() != forms::DataSetState::Insert)
        record_.append();
    record_.setValue(kDogru, typed);
}

QString RobotCorrections::pick(const QVariant& inckeyno) {
    record_.setSql(QStringLiteral("select * from tb_robot where inckeyno=:inckeyno"),
                   {{QStringLiteral("inckeyno"), inckeyno}});
    record_.open();
    return record_.value(kDogru).toString();
}

void RobotCorrections::wrongWordsEdited(const QString& text) {
    if (editing(record_) || record_.hasCurrentRow())
        record_.setValue(kYanlis, text);
}

QString RobotCorrections::wrongWords() const {
    return record_.value(kYanlis).toString();
}

bool RobotCorrections::save(const QString& dogru, const QString& yanlis) {
    // The row's own y_kelime is checked as well as the passed text, so on a new row a save before
    // any edit of "Yanlış Kelimeler" is refused.
    if (dogru.isEmpty() || yanlis.isEmpty() || record_.value(kYanlis).toString().isEmpty())
        return false;
    record_.setValue(kYanlis, text::foldForStorage(yanlis));
    record_.setValue(kDogru, text::foldForStorage(dogru));
    record_.post();
    return true;
}

void RobotCorrections::reset() {
    record_.setSql(QStringLiteral("select * from tb_robot where inckeyno=:inckeyno"),
                   {{QStringLiteral("inckeyno"), 0}});
    record_.open();
}

} // namespace trelvanto::product
