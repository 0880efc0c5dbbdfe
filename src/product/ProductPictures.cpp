/*
 * Reads a product's stored pictures and picks a decoder from each file-name ending, and builds the
 * texts of the picture tabs and the decode error. loadPictures() gives raw bytes with their
 * ending. pictureFormat() turns the ending into a decoder choice, and readerFormat() turns that
 * into the image reader's name, with None giving an empty name.
 */
#include "product/ProductPictures.h"

#include "db/Database.h"

namespace trelvanto::product {

std::vector<StoredPicture> loadPictures(db::Database& db, const QString& stokKodu) {
    // The ending is cut here rather than with RIGHT(), which SQLite lacks; the result is the same.
    const db::RecordSet rows =
        db.query(QStringLiteral("SELECT DOSYAADI, BILGI FROM TBLEVRAK WHERE KOD = :KOD "
                                "ORDER BY SIRA, INCKEYNO"),
                 {{QStringLiteral("KOD"), stokKodu}});
    std::vector<StoredPicture> pictures;
    pictures.reserve(static_cast<std::size_t>(rows.size()));
    // Only the ending of DOSYAADI is kept. For example "resim.jpeg" gives "PEG", which
    // pictureFormat() maps to None.
    for (const db::Row row : rows) {
        pictures.push_back({pictureEnding(row.text(QStringLiteral("DOSYAADI"))),
                            row.value(QStringLiteral("BILGI")).toByteArray()});
    }
    return pictures;
}

QString pictureEnding(const QString& dosyaAdi) {
    return dosyaAdi.right(3).toUpper();
}

PictureFormat pictureFormat(const QString& uzanti) {
    // Matches are exact and in capitals, as pictureEnding() produces them.
    if (uzanti == QLatin1String("BMP"))
        return PictureFormat::Bitmap;
    if (uzanti == QLatin1String("JPG"))
        return PictureFormat::Jpeg;
    if (uzanti == QLatin1String("PNG"))
        return PictureFormat::Png;
    if (uzanti == QLatin1String("GIF"))
        return PictureFormat::Gif;
    return PictureFormat::None;
}

QByteArray readerFormat(PictureFormat format) {
    switch (format) {
    case PictureFormat::Bitmap:
        return QByteArrayLiteral("bmp");
    case PictureFormat::Jpeg:
        return QByteArrayLiteral("jpeg");
    case PictureFormat::Png:
        return QByteArrayLiteral("png");
    case PictureFormat::Gif:
        return QByteArrayLiteral("gif");
    case PictureFormat::None:
        break;
    }
    return {};
}

namespace {

QString decodeMessage(const QString& stokKodu, int number, const QString& uzanti) {
    return QStringLiteral("%1 stoğunun %2. resmi açılamadı: kayıtlı dosya %3 resmi değil ya da "
                          "bozuk.")
        .arg(stokKodu)
        .arg(number)
        .arg(uzanti);
}

} // namespace

// The message is built twice: once as std::string for what(), and once kept as a QString for
// text(), so its Turkish letters need no conversion back.
PictureDecodeError::PictureDecodeError(const QString& stokKodu, int number, const QString& uzanti)
    : std::runtime_error(decodeMessage(stokKodu, number, uzanti).toStdString()),
      text_(decodeMessage(stokKodu, number, uzanti)) {}

// Example: picture 2 gets the tab "Page2" with the caption "Resim 2".
QString pictureTabName(int number) {
    return QStringLiteral("Page%1").arg(number);
}

QString pictureTabCaption(int number) {
    return QStringLiteral("Resim %1").arg(number);
}

} // namespace trelvanto::product
