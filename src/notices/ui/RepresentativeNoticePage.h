#pragma once
// The representative notice page "Plasiyer Bildirim Ekranı" (tabPlsBildirim): the grid
// grdPlsBildirim with "Başlık" (BASLIK) and "Açıklama" (ACIKLAMA), read with
// "EXEC ap_PlasiyerBildirim" whenever the page comes into view while the session is open.
// GUI thread only.
#include <QWidget>
#include <functional>

namespace trelvanto::db {
class Database;
}
namespace trelvanto::grid::ui {
class GridView;
}

namespace trelvanto::notices::ui {

class RepresentativeNoticePage : public QWidget {
    Q_OBJECT
public:
    // `site`: the connection of the moment (null while none); `representative`: the code whose
    // own notices show besides those for everyone; `sessionOpen`: whether to read on showing.
    RepresentativeNoticePage(std::function<db::Database*()> site,
                             std::function<QString()> representative,
                             std::function<bool()> sessionOpen, QWidget* parent = nullptr);

    void reload();
    grid::ui::GridView* grid() const { return grid_; }

Q_SIGNALS:
    void errorOccurred(const std::exception& error);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<db::Database*()> site_;
    std::function<QString()> representative_;
    std::function<bool()> sessionOpen_;
    grid::ui::GridView* grid_;
};

} // namespace trelvanto::notices::ui
