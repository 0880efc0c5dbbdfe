/*
 * Draws small demo pictures in memory and encodes them as PNG bytes using only byte arrays.
 * PixelImage keeps three bytes per pixel, and every drawing call ends in set(), which drops any
 * pixel outside the image. toPng() wraps the rows in IHDR, IDAT and IEND chunks, each with its
 * length and a CRC computed by the helpers above it. productPicture and bannerPicture build one
 * image from their arguments, using the palette and, for banners, a DemoRandom stream, so equal
 * arguments give equal bytes.
 */
#include "site/demo/DemoImage.h"

#include "site/demo/DemoRandom.h"

#include <array>

namespace trelvanto::site::demo {

namespace {

// Builds the 256-entry table of the reflected CRC-32 used for PNG chunk checksums, once, on first
// use; the local static makes later calls return the same table.
const std::array<quint32, 256>& crcTable() {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Runs the table-driven CRC over every byte, starting from all ones and inverting the result at
// the end; an empty array yields 0.
quint32 crc32(const QByteArray& bytes) {
    quint32 c = 0xFFFFFFFFU;
    for (const char ch : bytes) {
        c = crcTable()[(c ^ static_cast<quint8>(ch)) & 0xFFU] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFU;
}

// PNG stores lengths, sizes and CRCs most significant byte first.
void appendBigEndian(QByteArray& out, quint32 value) {
    out.append(static_cast<char>((value >> 24) & 0xFFU));
    out.append(static_cast<char>((value >> 16) & 0xFFU));
    out.append(static_cast<char>((value >> 8) & 0xFFU));
    out.append(static_cast<char>(value & 0xFFU));
}

// The length field counts only the data, while the CRC covers the four type bytes plus the data,
// which is why the type is prepended before crc32 runs.
void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    appendBigEndian(out, static_cast<quint32>(data.size()));
    QByteArray typed(type, 4);
    typed.append(data);
    out.append(typed);
    appendBigEndian(out, crc32(typed));
}

// Integer linear blend, truncated: with a=255, b=0, step=45, steps=89 it gives 255*44/89 = 126;
// step 0 gives a and step == steps gives b. steps must not be 0.
quint8 blend(quint8 a, quint8 b, int step, int steps) {
    return static_cast<quint8>((a * (steps - step) + b * step) / steps);
}

// Moves each channel two thirds of the way to white, e.g. 198 becomes 198 + 57*2/3 = 236.
Rgb lighter(Rgb c) {
    return Rgb{static_cast<quint8>(c.r + (255 - c.r) * 2 / 3),
               static_cast<quint8>(c.g + (255 - c.g) * 2 / 3),
               static_cast<quint8>(c.b + (255 - c.b) * 2 / 3)};
}

Rgb darker(Rgb c) {
    return Rgb{static_cast<quint8>(c.r / 2), static_cast<quint8>(c.g / 2),
               static_cast<quint8>(c.b / 2)};
}

const Rgb kPalette[] = {{198, 40, 40},  {21, 101, 192}, {46, 125, 50}, {239, 108, 0},
                        {106, 27, 154}, {0, 131, 143},  {85, 139, 47}, {173, 20, 87},
                        {69, 90, 100},  {249, 168, 37}, {78, 52, 46},  {40, 53, 147}};
constexpr int kPaletteSize = static_cast<int>(sizeof(kPalette) / sizeof(kPalette[0]));

} // namespace

// The buffer starts uninitialised, and the full-size fillRect writes every byte before any read.
PixelImage::PixelImage(int width, int height, Rgb background)
    : width_(width), height_(height),
      pixels_(static_cast<qsizetype>(width) * height * 3, Qt::Uninitialized) {
    fillRect(0, 0, width, height, background);
}

void PixelImage::set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // Row-major offset: pixel (x, y) starts at (y*width + x)*3, red first.
    const qsizetype at = (static_cast<qsizetype>(y) * width_ + x) * 3;
    pixels_[at] = static_cast<char>(c.r);
    pixels_[at + 1] = static_cast<char>(c.g);
    pixels_[at + 2] = static_cast<char>(c.b);
}

void PixelImage::fillRect(int x, int y, int w, int h, Rgb colour) {
    // The loop bounds clip the rectangle to the image, so a rectangle that is off the image or has
    // w or h <= 0 draws nothing.
    for (int yy = qMax(0, y); yy < qMin(height_, y + h); ++yy) {
        for (int xx = qMax(0, x); xx < qMin(width_, x + w); ++xx) {
            set(xx, yy, colour);
        }
    }
}

void PixelImage::fillDisc(int cx, int cy, int radius, Rgb colour) {
    const int r2 = radius * radius;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // Keeps offsets whose squared distance is within radius², e.g. radius 2 paints 13
            // pixels; parts beyond the edge are dropped by set().
            if (dx * dx + dy * dy <= r2) {
                set(cx + dx, cy + dy, colour);
            }
        }
    }
}

// The four bands overlap at the corners; a thickness of at least half the size paints the whole
// image.
void PixelImage::frame(int t, Rgb colour) {
    fillRect(0, 0, width_, t, colour);
    fillRect(0, height_ - t, width_, t, colour);
    fillRect(0, 0, t, height_, colour);
    fillRect(width_ - t, 0, t, height_, colour);
}

void PixelImage::verticalGradient(Rgb top, Rgb bottom) {
    // Dividing by height-1 makes the last row exactly `bottom`; qMax keeps a one-row image from
    // dividing by zero.
    const int steps = qMax(1, height_ - 1);
    for (int y = 0; y < height_; ++y) {
        const Rgb c{blend(top.r, bottom.r, y, steps), blend(top.g, bottom.g, y, steps),
                    blend(top.b, bottom.b, y, steps)};
        fillRect(0, y, width_, 1, c);
    }
}

QByteArray PixelImage::toPng() const {
    // Each scanline is one filter byte plus width*3 pixel bytes, e.g. 90*(360+1) = 32490 bytes for
    // a 120x90 picture.
    QByteArray raw;
    const qsizetype rowBytes = static_cast<qsizetype>(width_) * 3;
    raw.reserve((rowBytes + 1) * height_);
    for (int y = 0; y < height_; ++y) {
        raw.append('\0'); // filter type: none
        raw.append(pixels_.constData() + y * rowBytes, rowBytes);
    }
    QByteArray header;
    appendBigEndian(header, static_cast<quint32>(width_));
    appendBigEndian(header, static_cast<quint32>(height_));
    header.append(char(8)); // bit depth
    header.append(char(2)); // colour type: RGB
    header.append(char(0)); // compression
    header.append(char(0)); // filter method
    header.append(char(0)); // no interlace

    // Fixed eight-byte PNG signature; chunks must follow in IHDR, IDAT, IEND order.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    // qCompress gives a 4-byte length followed by the zlib stream that IDAT holds.
    appendChunk(png, "IDAT", qCompress(raw, 9).mid(4));
    appendChunk(png, "IEND", QByteArray());
    return png;
}

QByteArray productPicture(int style) {
    // qAbs makes negative styles usable: the colour comes from style mod 12 and the shape from
    // style/12 mod 4, so styles 0..47 give every pairing once; e.g. style 13 gives palette entry 1
    // with shape 1, a cylinder.
    const Rgb base = kPalette[qAbs(style) % kPaletteSize];
    PixelImage image(120, 90, Rgb{255, 255, 255});
    image.verticalGradient(Rgb{255, 255, 255}, lighter(base));
    const int shape = qAbs(style) / kPaletteSize % 4;
    const int cx = 60;
    const int cy = 45;
    switch (shape) {
    case 0: // a disc with a hub: brake disc, pulley
        image.fillDisc(cx, cy, 34, darker(base));
        image.fillDisc(cx, cy, 30, base);
        image.fillDisc(cx, cy, 10, lighter(base));
        for (int k = 0; k < 5; ++k) {
            image.fillDisc(cx + (k - 2) * 5, cy - 18, 2, darker(base));
        }
        break;
    case 1: // a cylinder: filter, shock absorber
        image.fillRect(cx - 22, cy - 32, 44, 64, base);
        for (int y = cy - 28; y < cy + 28; y += 6) {
            image.fillRect(cx - 22, y, 44, 2, darker(base));
        }
        image.fillRect(cx - 8, cy - 38, 16, 6, darker(base));
        break;
    case 2: // a pad: brake pad, gasket
        image.fillRect(cx - 40, cy - 18, 80, 36, darker(base));
        image.fillRect(cx - 36, cy - 14, 72, 28, base);
        image.fillDisc(cx - 26, cy, 5, lighter(base));
        image.fillDisc(cx + 26, cy, 5, lighter(base));
        break;
    default: // a bulb or sensor
        image.fillDisc(cx, cy - 8, 22, base);
        image.fillRect(cx - 10, cy + 10, 20, 24, darker(base));
        image.fillRect(cx - 10, cy + 16, 20, 2, lighter(base));
        image.fillRect(cx - 10, cy + 24, 20, 2, lighter(base));
        break;
    }
    image.frame(2, darker(base));
    return image.toPng();
}

QByteArray bannerPicture(int width, int height, quint64 variant) {
    // The colours a and b and the panel count are drawn in this order, so reordering these draws
    // changes every banner for a given variant.
    DemoRandom r({variant, 0x42414E4EULL});
    const Rgb a = kPalette[r.below(kPaletteSize)];
    const Rgb b = kPalette[r.below(kPaletteSize)];
    PixelImage image(width, height, a);
    image.verticalGradient(lighter(a), a);
    const int panels = r.between(2, 4);
    // Splits the width into 2*panels+1 equal columns and fills the odd ones, e.g. width 900 with 3
    // panels gives 128-pixel panels at x = 128, 384, 640.
    const int panelWidth = width / (panels * 2 + 1);
    for (int p = 0; p < panels; ++p) {
        const int x = panelWidth * (p * 2 + 1);
        image.fillRect(x, height / 5, panelWidth, height * 3 / 5, b);
        image.fillRect(x + 3, height / 5 + 3, panelWidth - 6, 4, lighter(b));
    }
    // Starting at -height lets stripes whose start lies left of the image still show their right
    // part; each stripe climbs up to 8 pixels from the bottom row, and set() clips whatever falls
    // outside.
    for (int x = -height; x < width; x += 24) {
        for (int d = 0; d < qMin(height, 8); ++d) {
            image.set(x + d, height - 1 - d, darker(a));
        }
    }
    image.frame(3, darker(a));
    return image.toPng();
}

} // namespace trelvanto::site::demo
