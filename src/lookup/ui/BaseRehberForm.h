#pragma once
// The lookup dialog ("Rehber"): filter boxes on the left (one per listed column, created at run
// time by TextEditCreate), the list on the right, "Tamam" and "İptal" below. The list stays
// empty until "Bul"; confirming a row returns its ReturnField value.
//
// Controls (object names): pnlLeft, btnBul ("Bul", the default button), per field a label
// "Label<field>" and a filter box named exactly like the field, grdRehber (a GridView) with its
// table grdRehberTableView and the context menu ppExcel / mmRehper "Excel'e Aktar", btnEvet
// ("Tamam") and btnHayir ("İptal", Esc).
// Keys: Enter in a filter box searches; Enter in the list confirms (the list takes "Bul"'s
// default role while it has the focus). GUI thread only.
#include "lookup/LookupSearch.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QMenu;

namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::lookup::ui {

class TBaseRehberForm : public QDialog {
    Q_OBJECT
public:
    // `db` is the shared site connection; not owned, it must outlive the form.
    explicit TBaseRehberForm(db::Database& db, QWidget* parent = nullptr);

    // Caption, width, view, return field, ordering, focus and the filter fields of a kind.
    void configure(const LookupKind& kind);
    // The caller's restriction lines, appended in order without separator.
    void addRestrictions(const QStringList& lines) { search_.addRestrictions(lines); }

    // One filter box with its label and its grid column, below the ones before. The column
    // shows its values by their type; configure() also takes each field's display and format.
    void TextEditCreate(const QString& AFieldName, const QString& AFieldCaption, int AFieldWidth);
    QString BuildSelect() const { return search_.BuildSelect(); }
    // "Bul": runs the search with the boxes' texts and moves the focus to the list. Database
    // errors propagate (the dialog stays open).
    void RunSearch();
    // "Tamam", a double-click or Enter in the list: only with an open list holding rows, takes
    // the current row's ReturnField value and closes the dialog; otherwise nothing happens.
    void confirm();

    RehberSearch& search() { return search_; }
    const RehberSearch& search() const { return search_; }
    const QString& ReturnValue() const { return returnValue_; }
    int fPos() const { return fPos_; }
    bool isListOpen() const { return rows_.has_value(); }
    // The filter boxes in creation order.
    const std::vector<QLineEdit*>& filterBoxes() const { return boxes_; }
    grid::ui::GridView* grid() const { return grdRehber_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addFilterField(const LookupField& field);
    void exportList();

    db::Database& db_;
    RehberSearch search_;
    std::optional<db::RecordSet> rows_; // the open list; empty until the first search
    QString returnValue_;
    int fPos_ = 0;
    QWidget* pnlLeft_;
    QPushButton* btnBul_;
    QPushButton* btnEvet_;
    QPushButton* btnHayir_;
    grid::ui::GridView* grdRehber_;
    QMenu* ppExcel_;
    std::vector<QLineEdit*> boxes_;
};

} // namespace trelvanto::lookup::ui
