/*
 * Builds the banner and footer strips as fixed-height rows of pictures, with two arrow buttons
 * laid over them outside the layout; each resize moves the arrows to the strip's bottom right.
 */
#include "notices/ui/Strips.h"

#include "notices/NoticeMessages.h"
#include "notices/ui/StripPicture.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace trelvanto::notices::ui {

namespace {

constexpr int kBannerWidth = 345;
constexpr int kBannerHeight = 152;
constexpr int kFooterHeight = 54;
constexpr int kArrow = 22;

// A square button of kArrow pixels on a half-transparent white background, with the hint doubling
// as its text.
QToolButton* arrow(const char* name, Qt::ArrowType type, const QString& hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(type);
    button->setToolTip(hint);
    button->setText(hint);
    button->setFixedSize(kArrow, kArrow);
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255, 255, 255, 170); "
                                         "border: 1px solid #888; border-radius: 3px; }"));
    return button;
}

// Places the two arrows 64 and 40 pixels left of the right edge, near the bottom, once the area
// is wide enough.
void placeArrows(QToolButton* prior, QToolButton* next, const QRect& area, int minimumWidth) {
    // Below the minimum width the arrows stay where they were last placed.
    if (area.width() < minimumWidth)
        return;
    // Example: a footer 1200 wide and 54 high gives y = 53 - 22 - 3 = 28, with next at x 1160 and
    // prior at 1136, which leaves 2 pixels between the 22-pixel buttons.
    const int y = area.bottom() - kArrow - 3;
    next->move(area.right() + 1 - 40, y);
    prior->move(area.right() + 1 - 64, y);
    // Raising keeps the arrows drawn above the pictures they overlap.
    prior->raise();
    next->raise();
}

} // namespace

BannerStrip::BannerStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlBanner"));
    setFixedHeight(kBannerHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    left_ = new StripPicture(QStringLiteral("imgBannerLeft"), this);
    left_->setFixedSize(kBannerWidth, kBannerHeight);
    right_ = new StripPicture(QStringLiteral("imgBannerRight"), this);
    right_->setFixedSize(kBannerWidth, kBannerHeight);
    // The disabled filler takes the stretch, so both banners keep 345 pixels each and any extra
    // width goes to the filler.
    auto* rest = new QWidget(this);
    rest->setObjectName(QStringLiteral("imgBanner3"));
    rest->setEnabled(false);
    layout->addWidget(left_);
    layout->addWidget(right_);
    layout->addWidget(rest, 1);
    // The arrows are not added to the layout, so only placeArrows positions them.
    prior_ = arrow("btnPrior", Qt::LeftArrow, text::prior(), this);
    next_ = arrow("btnNext", Qt::RightArrow, text::next(), this);
}

void BannerStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeArrows(prior_, next_, rect(), 250);
}

FooterStrip::FooterStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlFooter"));
    setFixedHeight(kFooterHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture_ = new StripPicture(QStringLiteral("imgFooter"), this);
    picture_->setMinimumWidth(1);
    // The Ignored policy lets the footer follow the window's width whatever the picture's own
    // size, and the picture is stretched to fit.
    picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(picture_);
    prior_ = arrow("btnFooterPrior", Qt::LeftArrow, text::prior(), this);
    next_ = arrow("btnFooterNext", Qt::RightArrow, text::next(), this);
}

void FooterStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeArrows(prior_, next_, rect(), 900);
}

} // namespace trelvanto::notices::ui
