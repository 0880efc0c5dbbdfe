#pragma once
// The banner strip pnlBanner at the top of the search page (imgBannerLeft 345 by 152 pixels,
// imgBannerRight 345 wide to its right, a disabled area filling the rest, and the arrows btnPrior
// "Geri" and btnNext "İleri"), and the footer pnlFooter across the bottom of the main window
// (54 pixels high: imgFooter and the arrows btnFooterPrior and btnFooterNext). The arrows sit 64
// and 40 pixels left of the right edge once the strip (banner: 250 pixels, footer: 900) is wide
// enough. GUI thread only.
#include <QWidget>

class QToolButton;

namespace trelvanto::notices::ui {

class StripPicture;

class BannerStrip : public QWidget {
    Q_OBJECT
public:
    explicit BannerStrip(QWidget* parent = nullptr);
    StripPicture* left() const { return left_; }
    StripPicture* right() const { return right_; }
    QToolButton* priorButton() const { return prior_; }
    QToolButton* nextButton() const { return next_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    StripPicture* left_;
    StripPicture* right_;
    QToolButton* prior_;
    QToolButton* next_;
};

class FooterStrip : public QWidget {
    Q_OBJECT
public:
    explicit FooterStrip(QWidget* parent = nullptr);
    StripPicture* picture() const { return picture_; }
    QToolButton* priorButton() const { return prior_; }
    QToolButton* nextButton() const { return next_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    StripPicture* picture_;
    QToolButton* prior_;
    QToolButton* next_;
};

} // namespace trelvanto::notices::ui
