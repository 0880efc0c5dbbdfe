#pragma once
// TfrmTamamlayici ("Tamamlayıcı Grup Stok Tanımlama"): the office's maintenance of complementary
// groups. Left the groups by name, right the members of the current group with their names.
// Each list has an entry line under it: choosing a row puts it into the line for editing,
// "Yeni" empties the line for a new record ("Yeni Kayıt Ekleyiniz.."), "Kaydet" saves it and
// "Sil" deletes the current row after the question. The "..." buttons open the lookups
// (rbTamamlayici moves to the chosen group, rbStok fills the member's code). Refused saves keep
// the line as typed; the rules are equivalents/ComplementaryGroups. GUI thread only.
#include "lookup/LookupKinds.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::equivalents::ui {

class TfrmTamamlayici : public QDialog {
    Q_OBJECT
public:
    // Keeps references; they must outlive the window.
    TfrmTamamlayici(db::Database& db, Interaction& interaction, QWidget* parent = nullptr);

    // Opens a lookup of the kind and returns the chosen key ("" when none); the site's lookup
    // dialog unless a test replaces it.
    std::function<QString(lookup::TRehberListType kind)> chooseFromLookup;

    // On showing: the groups, the first one current with its members. Throws db::DbError.
    void load();

    // --- commands (each throws db::DbError) ---
    void newGroup();
    void saveGroup();
    void deleteGroup();
    void findGroup(); // the group column's "..."
    void newMember();
    void saveMember();
    void deleteMember();
    void chooseMemberCode(); // the member's "..."

    // The group whose members show; nullopt while none is chosen or a new one is being typed.
    std::optional<int> currentGroup() const;

    grid::ui::GridView* groups() const { return groups_; }
    grid::ui::GridView* members() const { return members_; }
    QLineEdit* groupName() const { return edtGrup_; }
    QLineEdit* memberCode() const { return edtStokKodu_; }

Q_SIGNALS:
    void errorOccurred(const std::exception& error);

private:
    void guarded(const std::function<void()>& command);
    void groupRowChanged(int row);
    void memberRowChanged(int row);
    void reloadGroups(std::optional<int> current);
    void reloadMembers();

    db::Database& db_;
    Interaction& interaction_;
    grid::ui::GridView* groups_;
    grid::ui::GridView* members_;
    QLineEdit* edtGrup_;
    QLineEdit* edtStokKodu_;
    bool newGroup_ = false;           // the group line holds a new group
    std::optional<int> editedMember_; // the member line holds this member (else a new one)
    bool loading_ = false;
};

} // namespace trelvanto::equivalents::ui
