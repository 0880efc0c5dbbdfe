#pragma once
// Small generated pictures for the demo site, as PNG bytes (Qt Core only: no painter). Each
// picture is a function of its arguments alone, so the same seed stores the same bytes.
#include <QByteArray>
#include <QtGlobal>

namespace trelvanto::site::demo {

struct Rgb {
    quint8 r, g, b;
};

// An RGB image kept as rows of width * 3 bytes; writes outside the image are ignored.
class PixelImage {
public:
    PixelImage(int width, int height, Rgb background);
    int width() const { return width_; }
    int height() const { return height_; }
    void set(int x, int y, Rgb colour);
    void fillRect(int x, int y, int w, int h, Rgb colour);
    void fillDisc(int cx, int cy, int radius, Rgb colour);
    void frame(int thickness, Rgb colour);
    // Top-to-bottom blend from `top` to `bottom`.
    void verticalGradient(Rgb top, Rgb bottom);
    // An 8-bit PNG (colour type 2), zlib-compressed rows without filtering.
    QByteArray toPng() const;

private:
    int width_;
    int height_;
    QByteArray pixels_;
};

// The number of distinct product pictures: productPicture(style) for style 0 .. count-1.
inline constexpr int kProductPictureStyles = 48;
// A product picture (120 x 90): a tinted card with a part-like shape in one of twelve colours.
QByteArray productPicture(int style);
// A banner strip of the given size with coloured panels and stripes; `variant` picks the look.
QByteArray bannerPicture(int width, int height, quint64 variant);

} // namespace trelvanto::site::demo
