// The demo's product pages: the OEM price page's address with the web OEM prices on, and one
// product whose pictures come in three stored formats (PNG, BMP and an animated GIF), so the
// picture viewer shows each decoder. The BMP and GIF are written here from a colour function:
// the core library has no image writer but the PNG one of DemoImage.
#include "site/demo/DemoImage.h"
#include "site/demo/SeedContext.h"

#include <QtEndian>
#include <functional>

namespace trelvanto::site::demo {

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 90;

void putLe16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void putLe32(QByteArray& out, quint32 value) {
    putLe16(out, static_cast<int>(value & 0xFFFF));
    putLe16(out, static_cast<int>(value >> 16));
}

// A 24-bit bottom-up Windows bitmap.
QByteArray bitmap(const std::function<Rgb(int, int)>& colour) {
    const int rowBytes = (kWidth * 3 + 3) & ~3;
    const quint32 pixelBytes = static_cast<quint32>(rowBytes * kHeight);
    QByteArray out("BM");
    putLe32(out, 54 + pixelBytes);
    putLe32(out, 0);
    putLe32(out, 54);
    putLe32(out, 40);
    putLe32(out, kWidth);
    putLe32(out, kHeight);
    putLe16(out, 1);
    putLe16(out, 24);
    putLe32(out, 0);
    putLe32(out, pixelBytes);
    putLe32(out, 2835);
    putLe32(out, 2835);
    putLe32(out, 0);
    putLe32(out, 0);
    for (int y = kHeight - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = colour(x, y);
            row.append(static_cast<char>(c.b));
            row.append(static_cast<char>(c.g));
            row.append(static_cast<char>(c.r));
        }
        row.append(QByteArray(rowBytes - row.size(), '\0'));
        out.append(row);
    }
    return out;
}

// LSB-first bit packing of GIF codes into 255-byte sub-blocks.
class GifCodes {
public:
    void put(int code, int width) {
        bits_ |= static_cast<quint32>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            data_.append(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    QByteArray blocks() {
        if (count_ > 0)
            data_.append(static_cast<char>(bits_ & 0xFF));
        QByteArray out;
        for (qsizetype at = 0; at < data_.size(); at += 255) {
            const QByteArray part = data_.mid(at, 255);
            out.append(static_cast<char>(part.size()));
            out.append(part);
        }
        out.append('\0');
        return out;
    }

private:
    QByteArray data_;
    quint32 bits_ = 0;
    int count_ = 0;
};

// An animated GIF of four-colour frames (palette indexes from `frame(n, x, y)`), looping, each
// frame shown 0.4 s. The image data uses literal codes only, with a clear code after every two,
// so the code width stays at three bits.
QByteArray animatedGif(const Rgb (&palette)[4], int frames,
                       const std::function<int(int, int, int)>& frame) {
    QByteArray out("GIF89a");
    putLe16(out, kWidth);
    putLe16(out, kHeight);
    out.append(static_cast<char>(0xF1)); // global colour table of 4 entries
    out.append('\0');
    out.append('\0');
    for (const Rgb& c : palette) {
        out.append(static_cast<char>(c.r));
        out.append(static_cast<char>(c.g));
        out.append(static_cast<char>(c.b));
    }
    // Loop for ever (NETSCAPE2.0 application extension).
    out.append(QByteArray::fromHex("21FF0B4E45545343415045322E300301000000"));
    for (int n = 0; n < frames; ++n) {
        out.append(QByteArray::fromHex("21F904"));
        out.append('\0');
        putLe16(out, 40);
        out.append('\0');
        out.append('\0');
        out.append(',');
        putLe16(out, 0);
        putLe16(out, 0);
        putLe16(out, kWidth);
        putLe16(out, kHeight);
        out.append('\0');
        out.append(static_cast<char>(2)); // minimum code size
        constexpr int kClear = 4;
        constexpr int kEnd = 5;
        GifCodes codes;
        int sinceClear = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (sinceClear == 0)
                    codes.put(kClear, 3);
                codes.put(frame(n, x, y), 3);
                sinceClear = (sinceClear + 1) % 2;
            }
        }
        codes.put(kEnd, 3);
        out.append(codes.blocks());
    }
    out.append(';');
    return out;
}

} // namespace

void seedProductPages(SeedContext& ctx) {
    ctx.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET WEBOEM = 1, OEMFIYAT_ADRES = :ADRES"),
                {{QStringLiteral("ADRES"), QStringLiteral("https://oem.example.com/fiyatlar")}});

    const QString code = ctx.model.product(0).code;
    const int stored = ctx.db
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM TBLEVRAK WHERE KOD = :KOD"),
                                   {{QStringLiteral("KOD"), code}})
                           .toInt();
    auto pictures = ctx.inserter(QStringLiteral("TBLEVRAK"), {"KOD", "DOSYAADI", "BILGI", "SIRA"});
    if (stored == 0)
        pictures->add({code, QString(code + QStringLiteral(".png")), productPicture(0), 1});
    pictures->add({code, QString(code + QStringLiteral("_yan.bmp")), bitmap([](int x, int y) {
                       const bool disc = (x - 60) * (x - 60) + (y - 45) * (y - 45) < 30 * 30;
                       return disc ? Rgb{200, 60, 40}
                                   : Rgb{static_cast<quint8>(230 - y), static_cast<quint8>(235 - y),
                                         240};
                   }),
                   3});
    const Rgb palette[4] = {{245, 245, 240}, {30, 90, 160}, {230, 150, 20}, {60, 60, 60}};
    pictures->add({code, QString(code + QStringLiteral("_montaj.gif")),
                   animatedGif(palette, 3,
                               [](int n, int x, int y) {
                                   if (x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2)
                                       return 3;
                                   const int cx = 25 + n * 35;
                                   if ((x - cx) * (x - cx) + (y - 45) * (y - 45) < 15 * 15)
                                       return 2;
                                   return y > 70 ? 1 : 0;
                               }),
                   4});
    pictures->finish();
}

} // namespace trelvanto::site::demo
