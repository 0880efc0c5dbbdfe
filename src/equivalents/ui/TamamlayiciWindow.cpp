/*
 * Edits complementary groups on the left and the current group's members on the right, each
 * through one entry line. Choosing a group row fills the group line and reloads the members.
 * Choosing a member row fills the code line and keeps its inckeyno in editedMember_, so Kaydet
 * updates that member, or adds a new one when it is empty. newGroup_ makes currentGroup return
 * nullopt while a new name is typed, and loading_ mutes groupRowChanged while reloadGroups swaps
 * the record set. Every button and Enter handler runs through guarded, which reports exceptions
 * through errorOccurred.
 */
#include "equivalents/ui/TamamlayiciWindow.h"

#include "common/Interaction.h"
#include "equivalents/ComplementaryGroups.h"
#include "equivalents/EquivalentMessages.h"
#include "grid/ui/GridView.h"
#include "lookup/ui/Rehber.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace trelvanto::equivalents::ui {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// With autoDefault off, none of these buttons becomes the dialog's default button, so Enter in an
// entry line is left to its returnPressed connection.
QPushButton* button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(s(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmTamamlayici::TfrmTamamlayici(db::Database& db, Interaction& interaction, QWidget* parent)
    : QDialog(parent), db_(db), interaction_(interaction) {
    setObjectName(QStringLiteral("TfrmTamamlayici"));
    setWindowTitle(s("Tamamlayıcı Grup Stok Tanımlama"));
    setWindowState(windowState() | Qt::WindowMaximized);
    resize(900, 560);
    // The default opens the lookup dialog with this window as parent; because the member is public
    // it can be replaced before any command uses it.
    chooseFromLookup = [this](lookup::TRehberListType kind) {
        return lookup::ui::TRehber::RehberCreate(db_, kind, false, {}, this);
    };

    // Left: the groups.
    groups_ = new grid::ui::GridView(this);
    groups_->setObjectName(QStringLiteral("grdGrup"));
    groups_->setColumns({grid::ColumnSpec(QStringLiteral("aciklama"), s("Tamamlayıcı Ürün Grubu"),
                                          240, {}, grid::DisplayKind::Text)});
    edtGrup_ = new QLineEdit(this);
    edtGrup_->setObjectName(QStringLiteral("edtGrup"));
    edtGrup_->setPlaceholderText(s("Yeni Kayıt Ekleyiniz.."));
    edtGrup_->setMaxLength(100);
    QPushButton* btnGrupBul = button("btnGrupRehber", "...", this);
    btnGrupBul->setMaximumWidth(30);
    QPushButton* btnGrupYeni = button("btnGrupYeni", "Yeni", this);
    QPushButton* btnGrupKaydet = button("btnGrupKaydet", "Kaydet", this);
    QPushButton* btnGrupSil = button("btnGrupSil", "Sil", this);
    connect(btnGrupBul, &QPushButton::clicked, this, [this] { guarded([this] { findGroup(); }); });
    connect(btnGrupYeni, &QPushButton::clicked, this, [this] { guarded([this] { newGroup(); }); });
    connect(btnGrupKaydet, &QPushButton::clicked, this,
            [this] { guarded([this] { saveGroup(); }); });
    connect(btnGrupSil, &QPushButton::clicked, this,
            [this] { guarded([this] { deleteGroup(); }); });
    connect(edtGrup_, &QLineEdit::returnPressed, this,
            [this] { guarded([this] { saveGroup(); }); });
    // The group row change reloads members from the database and can throw, so it is guarded; the
    // member row change below only reads the grid and is connected directly.
    connect(groups_, &grid::ui::GridView::currentRowChanged, this,
            [this](int row) { guarded([this, row] { groupRowChanged(row); }); });

    auto* groupEntry = new QHBoxLayout;
    groupEntry->addWidget(edtGrup_, 1);
    groupEntry->addWidget(btnGrupBul);
    auto* groupButtons = new QHBoxLayout;
    groupButtons->addWidget(btnGrupYeni);
    groupButtons->addWidget(btnGrupKaydet);
    groupButtons->addWidget(btnGrupSil);
    groupButtons->addStretch(1);
    auto* left = new QGroupBox(s("Tamamlayıcı Ürün Grupları"), this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(groups_, 1);
    leftLayout->addLayout(groupEntry);
    leftLayout->addLayout(groupButtons);

    // Right: the members of the current group.
    members_ = new grid::ui::GridView(this);
    members_->setObjectName(QStringLiteral("grdStok"));
    members_->setColumns({grid::ColumnSpec(QStringLiteral("stok_kodu"), s("Stok Kodu"), 120, {},
                                           grid::DisplayKind::Text),
                          grid::ColumnSpec(QStringLiteral("stok_adi"), s("Stok Adi"), 400, {},
                                           grid::DisplayKind::Text)});
    edtStokKodu_ = new QLineEdit(this);
    edtStokKodu_->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu_->setPlaceholderText(s("Yeni Kayıt Ekleyiniz..."));
    edtStokKodu_->setMaxLength(35);
    QPushButton* btnStokBul = button("btnStokRehber", "...", this);
    btnStokBul->setMaximumWidth(30);
    QPushButton* btnStokYeni = button("btnStokYeni", "Yeni", this);
    QPushButton* btnStokKaydet = button("btnStokKaydet", "Kaydet", this);
    QPushButton* btnStokSil = button("btnStokSil", "Sil", this);
    connect(btnStokBul, &QPushButton::clicked, this,
            [this] { guarded([this] { chooseMemberCode(); }); });
    connect(btnStokYeni, &QPushButton::clicked, this, [this] { guarded([this] { newMember(); }); });
    connect(btnStokKaydet, &QPushButton::clicked, this,
            [this] { guarded([this] { saveMember(); }); });
    connect(btnStokSil, &QPushButton::clicked, this,
            [this] { guarded([this] { deleteMember(); }); });
    connect(edtStokKodu_, &QLineEdit::returnPressed, this,
            [this] { guarded([this] { saveMember(); }); });
    connect(members_, &grid::ui::GridView::currentRowChanged, this,
            [this](int row) { memberRowChanged(row); });

    auto* memberEntry = new QHBoxLayout;
    memberEntry->addWidget(edtStokKodu_, 1);
    memberEntry->addWidget(btnStokBul);
    auto* memberButtons = new QHBoxLayout;
    memberButtons->addWidget(btnStokYeni);
    memberButtons->addWidget(btnStokKaydet);
    memberButtons->addWidget(btnStokSil);
    memberButtons->addStretch(1);
    auto* right = new QGroupBox(s("Grubun Stokları"), this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(members_, 1);
    rightLayout->addLayout(memberEntry);
    rightLayout->addLayout(memberButtons);

    QPushButton* btnKapat = button("btnKapat", "Kapat", this);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnKapat);

    auto* columns = new QHBoxLayout;
    columns->addWidget(left, 1);
    // Stretch factors 1 and 2 give the member side twice the width of the group side.
    columns->addWidget(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);
}

// Catching here keeps the window open after a failed command; the caller decides how to show the
// error.
void TfrmTamamlayici::guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        Q_EMIT errorOccurred(error);
    }
}

void TfrmTamamlayici::load() {
    reloadGroups(std::nullopt);
}

std::optional<int> TfrmTamamlayici::currentGroup() const {
    // While a new group is being typed, a row may still be current, but it no longer counts:
    // saving then creates a group and the member commands refuse.
    if (newGroup_)
        return std::nullopt;
    const std::optional<db::Row> row = groups_->currentRecord();
    if (!row)
        return std::nullopt;
    return row->toInt(QStringLiteral("tamamlayici_id"));
}

// Replaces the groups and makes current the row whose id equals `current`. With nullopt, or an id
// that is no longer listed, the current row is whatever setRecordSet leaves. For example, after
// saving group 7 the row with id 7 becomes current again.
void TfrmTamamlayici::reloadGroups(std::optional<int> current) {
    // Setting the record set and the current row both emit currentRowChanged; loading_ makes each
    // of those calls return early.
    loading_ = true;
    const db::RecordSet rows = complementaryGroups(db_);
    groups_->setRecordSet(rows);
    for (int r = 0; current && r < rows.size(); ++r) {
        if (rows.value(r, QStringLiteral("tamamlayici_id")).toInt() == *current) {
            groups_->setCurrentRow(r);
            break;
        }
    }
    loading_ = false;
    // newGroup_ is cleared before the final call so that currentGroup reads the selected row
    // again.
    newGroup_ = false;
    // The muted handler is run once by hand so the group line and the member list match the final
    // current row.
    groupRowChanged(groups_->currentRow());
}

void TfrmTamamlayici::groupRowChanged(int) {
    if (loading_)
        return;
    // Any row change ends the typing of a new group.
    newGroup_ = false;
    const std::optional<db::Row> row = groups_->currentRecord();
    edtGrup_->setText(row ? row->text(QStringLiteral("aciklama")) : QString());
    reloadMembers();
}

void TfrmTamamlayici::reloadMembers() {
    const std::optional<int> group = currentGroup();
    // When no group is current, the member list is emptied instead of queried.
    members_->setRecordSet(group ? membersWithNames(db_, *group) : db::RecordSet());
    memberRowChanged(members_->currentRow());
}

void TfrmTamamlayici::memberRowChanged(int) {
    const std::optional<db::Row> row = members_->currentRecord();
    // Resetting first means a missing row leaves the line as a new member.
    editedMember_.reset();
    if (row)
        editedMember_ = row->toInt(QStringLiteral("inckeyno"));
    edtStokKodu_->setText(row ? row->text(QStringLiteral("stok_kodu")) : QString());
}

void TfrmTamamlayici::newGroup() {
    newGroup_ = true;
    edtGrup_->clear();
    edtGrup_->setFocus();
    // A new group has no members yet. With the list empty, memberRowChanged finds no current
    // record, so editedMember_ is cleared and the code line is emptied.
    members_->setRecordSet(db::RecordSet());
    memberRowChanged(-1);
}

void TfrmTamamlayici::saveGroup() {
    // currentGroup() is nullopt while a new group is typed or none is selected. A returned id is
    // made current by the reload.
    const std::optional<int> saved = equivalents::saveGroup(db_, currentGroup(), edtGrup_->text());
    if (!saved) {
        edtGrup_->setFocus(); // refused: the line stays as typed
        return;
    }
    reloadGroups(saved);
}

void TfrmTamamlayici::deleteGroup() {
    const std::optional<int> group = currentGroup();
    if (!group)
        return;
    // Only a true result reloads the list; otherwise the groups and the line stay as they are.
    if (equivalents::deleteGroup(db_, interaction_, *group))
        reloadGroups(std::nullopt);
}

void TfrmTamamlayici::findGroup() {
    const QString chosen = chooseFromLookup(lookup::rbTamamlayici).trimmed();
    if (chosen.isEmpty())
        return;
    const db::RecordSet rows = groups_->recordSet();
    int found = -1;
    // Pass 0 looks for an id equal to the lookup key, ignoring case; only if none is found does
    // pass 1 take the first id that contains it. With ids 12 and 1 and key "1", row "1" wins; with
    // ids 12 and 31, row "12" wins.
    for (int pass = 0; pass < 2 && found < 0; ++pass) {
        for (int r = 0; r < rows.size() && found < 0; ++r) {
            const QString id = rows.value(r, QStringLiteral("tamamlayici_id")).toString();
            const bool match = pass == 0 ? id.compare(chosen, Qt::CaseInsensitive) == 0
                                         : id.contains(chosen, Qt::CaseInsensitive);
            if (match)
                found = r;
        }
    }
    // When nothing matches, the current group stays unchanged.
    if (found >= 0)
        groups_->setCurrentRow(found);
}

void TfrmTamamlayici::newMember() {
    // Members can only be added to a saved group, so this also refuses while a new group name is
    // being typed.
    if (!currentGroup()) {
        interaction_.inform(MessageKind::Caution, s(messages::kNoComplementaryGroup));
        return;
    }
    members_->tableView()->clearSelection();
    // Without editedMember_, the next saveMember adds a member instead of changing the selected
    // one.
    editedMember_.reset();
    edtStokKodu_->clear();
    edtStokKodu_->setFocus();
}

void TfrmTamamlayici::saveMember() {
    // editedMember_ tells the rules whether this changes an existing member or adds one; any
    // result other than Saved leaves the list untouched.
    const MemberSave result = equivalents::saveMember(db_, interaction_, currentGroup(),
                                                      editedMember_, edtStokKodu_->text());
    if (result != MemberSave::Saved) {
        edtStokKodu_->setFocus(); // refused: the line stays as typed
        return;
    }
    reloadMembers();
}

void TfrmTamamlayici::deleteMember() {
    // Both checks are needed. After newMember a row can still be current while editedMember_ is
    // empty, and then Sil does nothing.
    if (!members_->currentRecord() || !editedMember_)
        return;
    if (equivalents::deleteMember(db_, interaction_, *editedMember_))
        reloadMembers();
}

void TfrmTamamlayici::chooseMemberCode() {
    // Without a current member row, the code is entered as a new member; newMember refuses with a
    // caution when no group is current.
    if (!members_->currentRecord())
        newMember();
    // The lookup result replaces the line untrimmed, even when the lookup returns nothing.
    edtStokKodu_->setText(chooseFromLookup(lookup::rbStok));
    edtStokKodu_->setFocus();
}

} // namespace trelvanto::equivalents::ui
