#pragma once
// The pictures of a product from the ERP's document store TBLEVRAK and the decoder each one
// takes. The decoder follows the stored file name's last three characters in capitals (UZANTI):
// "BMP" a bitmap, "JPG" a JPEG image, "PNG" a PNG image, "GIF" a GIF image (shown animated);
// any other ending ("PEG" of "resim.jpeg") has no decoder and its tab stays empty. The bytes
// are never sniffed: bytes that do not match their ending are a decoding error.
#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::product {

struct StoredPicture {
    QString uzanti; // UPPER(RIGHT(DOSYAADI, 3))
    QByteArray bilgi;
};

// "SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK WHERE KOD=:KOD" for the stock
// code, in the stored order (SIRA, then as written). Throws db::DbError.
std::vector<StoredPicture> loadPictures(db::Database& db, const QString& stokKodu);

// The ending of a stored file name as the query gives it: its last three characters in
// capitals (fewer when the name is shorter).
QString pictureEnding(const QString& dosyaAdi);

enum class PictureFormat { None, Bitmap, Jpeg, Png, Gif };

PictureFormat pictureFormat(const QString& uzanti);
// The image reader's format name of a decoder ("bmp", "jpeg", "png", "gif"); empty for None.
QByteArray readerFormat(PictureFormat format);

// A picture whose bytes do not decode with the decoder of its ending.
class PictureDecodeError : public std::runtime_error {
public:
    // `number` counts the product's pictures from 1.
    PictureDecodeError(const QString& stokKodu, int number, const QString& uzanti);
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The tab of the n-th picture (n from 1): object name "Page" + n, caption "Resim " + n.
QString pictureTabName(int number);
QString pictureTabCaption(int number);

} // namespace trelvanto::product
