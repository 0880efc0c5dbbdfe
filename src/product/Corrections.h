#pragma once
// The search-word corrections of tb_robot as the window "Robot Kelime Kayıtları" (TfrmRobot)
// maintains them: for a correct word (d_kelime) its wrong spellings (y_kelime), both stored
// folded (İ Ğ Ş ı Ç Ö Ü -> I G S I C O U). The window's record query qryKayit edits one row; the
// steps here run on it. The search procedures read tb_robot and see a saved row at once (the
// site's change tracking tells the clients' catalogue index).
//
// Errors: database errors propagate as db::DbError and leave the row as it was.
#include "forms/RecordQuery.h"

namespace trelvanto::product {

// The list of every correction: "select * from tb_robot order by d_kelime".
QString correctionListSql();
// The list's rows. Throws db::DbError.
db::RecordSet correctionList(db::Database& db);

class RobotCorrections {
public:
    // `record` is the window's qryKayit over tb_robot (key inckeyno); it must outlive this.
    explicit RobotCorrections(forms::RecordQuery& record) : record_(record) {}

    // On showing: the record query opened and a new row started.
    void start();
    // Leaving "Doğru Kelime" with `typed` (as typed, not folded): the stored row whose d_kelime
    // equals it becomes the edited row; without one a new row starts with d_kelime = typed.
    // Empty text does nothing.
    void correctWordLeft(const QString& typed);
    // A double-click on the list: the row of `inckeyno` becomes the edited row; returns its
    // d_kelime for "Doğru Kelime".
    QString pick(const QVariant& inckeyno);
    // "Yanlış Kelimeler" edited: its text becomes the edited row's y_kelime (when there is a row
    // to edit).
    void wrongWordsEdited(const QString& text);
    // The edited row's wrong words, for "Yanlış Kelimeler".
    QString wrongWords() const;
    // "Kaydet": refused (false, nothing written, the row stays in editing) unless both texts hold
    // something and the row's y_kelime is set; otherwise both are stored folded and the row is
    // written.
    bool save(const QString& dogru, const QString& yanlis);
    // After a save or a delete: no row, so that the next word starts afresh.
    void reset();

private:
    forms::RecordQuery& record_;
};

} // namespace trelvanto::product
