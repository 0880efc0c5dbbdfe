/*
 * Shows a product's stored pictures, one per tab, in a modal tool dialog, and can step through a
 * grid's rows. TfrmResim loads on its first show: loadPictures clears the tabs and fetches the
 * pictures for the code in the code box through product::loadPictures. It then adds a tab with a
 * PictureLabel for each picture and has showPicture decode the bytes into it. GridPictureRows,
 * handed over with setRows, moves the grid's current row and returns the product then current;
 * stepBy then shows that product and reloads. A database or decoding error ends the loading and
 * goes to the report callback.
 */
#include "product/ui/PictureViewer.h"

#include "db/Database.h"
#include "grid/ui/GridView.h"
#include "product/ProductPictures.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelvanto::product::ui {

namespace {

// A picture control filling its tab: natural size at first, a click stretches it to the tab and
// the next click gives the natural size back.
class PictureLabel final : public QLabel {
public:
    // The Ignored size policy and the 1×1 minimum keep a large picture from growing the tab or the
    // dialog. The label takes whatever space the layout gives it.
    explicit PictureLabel(QWidget* parent) : QLabel(parent) {
        setContextMenuPolicy(Qt::NoContextMenu);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setMinimumSize(1, 1);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }

protected:
    // A left click toggles scaled contents and is accepted, so it does not reach the dialog and
    // start a window drag. Other buttons go to QLabel.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            setScaledContents(!hasScaledContents());
            event->accept();
            return;
        }
        QLabel::mousePressEvent(event);
    }
};

// Decodes `picture` with the decoder of its ending into `label`; throws PictureDecodeError
// when the bytes are not such a picture.
void showPicture(PictureLabel* label, const StoredPicture& picture, const QString& stokKodu,
                 int number) {
    // An ending with no known format leaves the tab empty and raises no error.
    const PictureFormat format = pictureFormat(picture.uzanti);
    if (format == PictureFormat::None)
        return;
    if (format == PictureFormat::Gif) {
        // The buffer and movie are children of the label because the movie keeps reading frames
        // from the buffer while it plays. clearPictures frees both along with the tab page.
        auto* buffer = new QBuffer(label);
        buffer->setData(picture.bilgi);
        buffer->open(QIODevice::ReadOnly);
        auto* movie = new QMovie(buffer, readerFormat(format), label);
        // Jumping to frame 0 forces a decode, so bytes that are not a GIF are caught here instead
        // of becoming an empty movie.
        if (!movie->isValid() || !movie->jumpToFrame(0) || movie->currentImage().isNull())
            throw PictureDecodeError(stokKodu, number, picture.uzanti);
        label->setMovie(movie);
        movie->start();
        return;
    }
    // read() decodes a still picture in one call, so a buffer local to this function is enough.
    QBuffer buffer;
    buffer.setData(picture.bilgi);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, readerFormat(format));
    // With format detection off, only the decoder named by the ending is tried. Bytes of another
    // format give a null image and throw.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull())
        throw PictureDecodeError(stokKodu, number, picture.uzanti);
    label->setPixmap(QPixmap::fromImage(image));
}

} // namespace

GridPictureRows::GridPictureRows(grid::ui::GridView* grid) : grid_(grid) {}

std::optional<ProductRow> GridPictureRows::step(int delta) {
    // grid_ is a QPointer, so a grid deleted while the viewer is open reads as null here. Both a
    // null grid and an empty grid give nullopt.
    if (!grid_ || grid_->rowCount() == 0)
        return std::nullopt;
    // Example: the view order is {4, 2, 7} and the current row is 2, so position is 1. Delta +1
    // gives position 2 and row 7. Another +1 clamps 3 back to 2, so the same product returns. A
    // current row missing from the order counts as position 0.
    const std::vector<int> order = grid_->rowsInViewOrder();
    const auto at = std::find(order.begin(), order.end(), grid_->currentRow());
    qsizetype position = at == order.end() ? 0 : at - order.begin();
    position = std::clamp<qsizetype>(position + delta, 0, static_cast<qsizetype>(order.size()) - 1);
    grid_->setCurrentRow(order[static_cast<std::size_t>(position)]);
    return ProductRow{grid_->currentValue(QStringLiteral("stok_kodu")).toString(),
                      grid_->currentValue(QStringLiteral("stok_adi")).toString()};
}

TfrmResim::TfrmResim(db::Database& db, std::function<void(const std::exception&)> report,
                     QWidget* parent)
    : QDialog(parent, Qt::Tool), db_(db), report_(std::move(report)) {
    // loadPictures calls report_ without checking it, so a non-empty callback is a precondition.
    Q_ASSERT(report_);
    setObjectName(QStringLiteral("TfrmResim"));
    setWindowTitle(QStringLiteral("Stok Resim"));
    setModal(true);
    resize(640, 520);

    edtStokKodu_ = new QLineEdit(this);
    edtStokKodu_->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu_->setReadOnly(true);
    edtStokKodu_->setMaximumWidth(180);
    edtStokAdi_ = new QLineEdit(this);
    edtStokAdi_->setObjectName(QStringLiteral("edtStokAdi"));
    edtStokAdi_->setReadOnly(true);
    auto* top = new QHBoxLayout;
    top->addWidget(edtStokKodu_);
    top->addWidget(edtStokAdi_, 1);

    pgcResim_ = new QTabWidget(this);
    pgcResim_->setObjectName(QStringLiteral("pgcResim"));

    btnGeri_ = new QPushButton(QStringLiteral("Geri"), this);
    btnGeri_->setObjectName(QStringLiteral("btnGeri"));
    btnIleri_ = new QPushButton(QStringLiteral("İleri"), this);
    btnIleri_->setObjectName(QStringLiteral("btnIleri"));
    btnTamam_ = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam_->setObjectName(QStringLiteral("btnTamam"));
    // With auto-default off, a focused button does not become the dialog's default, so Enter does
    // not press Geri, İleri or Tamam.
    for (QPushButton* button : {btnGeri_, btnIleri_, btnTamam_})
        button->setAutoDefault(false);
    // Both stay hidden until setRows supplies rows.
    btnGeri_->hide();
    btnIleri_->hide();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnGeri_);
    bottom->addWidget(btnIleri_);
    bottom->addStretch(1);
    bottom->addWidget(btnTamam_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pgcResim_, 1);
    layout->addLayout(bottom);

    connect(btnGeri_, &QPushButton::clicked, this, &TfrmResim::geri);
    connect(btnIleri_, &QPushButton::clicked, this, &TfrmResim::ileri);
    connect(btnTamam_, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmResim::~TfrmResim() = default;

void TfrmResim::setProduct(const QString& sStok, const QString& sIsim) {
    edtStokKodu_->setText(sStok);
    edtStokAdi_->setText(sIsim);
}

void TfrmResim::setRows(std::unique_ptr<PictureRows> rows) {
    rows_ = std::move(rows);
    // Passing null hides the two buttons again; stepBy then does nothing.
    btnGeri_->setVisible(rows_ != nullptr);
    btnIleri_->setVisible(rows_ != nullptr);
}

void TfrmResim::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // setProduct is called before exec, so loading waits for the first show. Later show events
    // keep the pages already built.
    if (!loadedOnShow_) {
        loadedOnShow_ = true;
        loadPictures();
    }
}

void TfrmResim::clearPictures() {
    // removeTab only takes the page out of the tab widget. Each page is therefore deleted here,
    // and with it its label, movie and buffer.
    while (pgcResim_->count() > 0) {
        QWidget* page = pgcResim_->widget(0);
        pgcResim_->removeTab(0);
        delete page;
    }
}

void TfrmResim::loadPictures() {
    clearPictures();
    const QString code = edtStokKodu_->text();
    try {
        const std::vector<StoredPicture> pictures = product::loadPictures(db_, code);
        // Numbers start at 1 and are used for the tab's name, its caption, the label's name and
        // the error.
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            auto* page = new QWidget;
            page->setObjectName(pictureTabName(number));
            auto* layout = new QVBoxLayout(page);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* picture = new PictureLabel(page);
            picture->setObjectName(QStringLiteral("Image%1").arg(number));
            layout->addWidget(picture);
            // The tab is added before decoding, so a picture that throws leaves its own empty tab.
            // The pictures after it are never added.
            pgcResim_->addTab(page, pictureTabCaption(number));
            showPicture(picture, pictures[i], code, number);
        }
    } catch (const std::exception& error) {
        // On any error the loop stops, the first tab is selected and the error is reported. This
        // includes a failing query, which leaves no tabs at all.
        pgcResim_->setCurrentIndex(0);
        report_(error);
        return;
    }
    pgcResim_->setCurrentIndex(0);
}

void TfrmResim::stepBy(int delta) {
    if (!rows_)
        return;
    clearPictures();
    // When step returns nullopt, the code box keeps the old product and its pictures load again.
    const std::optional<ProductRow> row = rows_->step(delta);
    if (row)
        setProduct(row->stokKodu, row->stokAdi);
    loadPictures();
}

void TfrmResim::geri() {
    stepBy(-1);
}

void TfrmResim::ileri() {
    stepBy(1);
}

void TfrmResim::mousePressEvent(QMouseEvent* event) {
    // The offset from the frame's top-left to the cursor is kept, so a later move holds the window
    // at the same spot under the cursor.
    if (event->button() == Qt::LeftButton)
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void TfrmResim::mouseMoveEvent(QMouseEvent* event) {
    // The window moves only while the left button is held, using the offset taken at the press.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - dragOffset_);
    QDialog::mouseMoveEvent(event);
}

} // namespace trelvanto::product::ui
