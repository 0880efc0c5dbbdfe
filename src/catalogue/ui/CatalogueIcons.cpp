/*
 * Turns icon names from the layout code into small PNG files drawn on demand. markFor splits a
 * name at its first '/' into a group and an item and chooses a colour, an optional short text and
 * a shape. draw paints that mark onto a transparent 16-pixel image. CatalogueIcons::file stores
 * each image once as a file in dir_, and resolve rewrites a column list's icon and header-icon
 * names into those file paths.
 */
#include "catalogue/ui/CatalogueIcons.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace trelvanto::catalogue::ui {

namespace {

// This is the image side in pixels. The shape is inset by 1 pixel on each side, which leaves 14 by
// 14.
constexpr int kSide = 16;

struct Mark {
    QColor colour;
    QString text;
    bool square = false;
};

Mark markFor(const QString& name) {
    // For example, "status/1VAR" gives group "status" and item "1VAR", and a name without '/'
    // gives an empty item.
    const QString group = name.section(u'/', 0, 0);
    const QString item = name.section(u'/', 1);
    if (group == QLatin1String("status")) {
        static const QHash<QString, Mark> states{
            {QStringLiteral("1VAR"), {QColor(40, 170, 60), QStringLiteral("V")}},
            {QStringLiteral("2KRT"), {QColor(240, 160, 20), QStringLiteral("K")}},
            {QStringLiteral("3YOL"), {QColor(50, 110, 210), QStringLiteral("Y")}},
            {QStringLiteral("3ARA"), {QColor(140, 70, 190), QStringLiteral("A")}},
            {QStringLiteral("3MAL"), {QColor(0, 150, 150), QStringLiteral("M")}},
            {QStringLiteral("4SU"), {QColor(120, 120, 120), QStringLiteral("S")}},
            {QStringLiteral("5YOK"), {QColor(210, 40, 40), QStringLiteral("X")}},
        };
        // An unknown state gets a grey circle with no text.
        return states.value(item, {QColor(160, 160, 160), QString()});
    }
    if (group == QLatin1String("purchase"))
        return {item.contains(u'3') ? QColor(230, 120, 20) : QColor(60, 120, 200), item, true};
    if (group == QLatin1String("equivalent")) {
        if (item == QLatin1String("out-of-stock"))
            return {QColor(210, 40, 40), QStringLiteral("M")};
        return {QColor(40, 170, 60), QStringLiteral("M")};
    }
    if (group == QLatin1String("campaign"))
        return {QColor(220, 30, 120),
                item == QLatin1String("percent") ? QStringLiteral("%") : QStringLiteral("K")};
    if (group == QLatin1String("picture"))
        return {QColor(70, 90, 110), QStringLiteral("R"), true};
    if (group == QLatin1String("note"))
        return {QColor(230, 190, 30), QStringLiteral("N"), true};
    if (group == QLatin1String("complementary"))
        return {QColor(90, 60, 160), QStringLiteral("T")};
    if (group == QLatin1String("factory"))
        return {QColor(30, 130, 90), QStringLiteral("F"), true};
    return {QColor(160, 160, 160), QString()};
}

QImage draw(const Mark& mark) {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark.colour);
    const QRectF area(1, 1, kSide - 2, kSide - 2);
    if (mark.square)
        painter.drawRoundedRect(area, 3, 3);
    else
        painter.drawEllipse(area);
    if (!mark.text.isEmpty()) {
        QFont font;
        // Texts longer than one character, such as the purchase mark "12", use 7-pixel type so
        // they fit in the 14-pixel shape.
        font.setPixelSize(mark.text.size() > 1 ? 7 : 10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(area, Qt::AlignCenter, mark.text);
    }
    return image;
}

} // namespace

CatalogueIcons::CatalogueIcons() = default;

QString CatalogueIcons::file(const QString& name) {
    // An empty name or an invalid dir_ yields an empty path.
    if (name.isEmpty() || !dir_.isValid())
        return {};
    QString safe = name;
    // Slashes become underscores so the name is a single file name. For example,
    // "campaign/percent" becomes "campaign_percent.png".
    safe.replace(u'/', u'_');
    const QString path = dir_.filePath(safe + QStringLiteral(".png"));
    // The mark is drawn only when the file is missing, so each distinct name is drawn once per
    // directory.
    if (!QFile::exists(path))
        draw(markFor(name)).save(path, "PNG");
    return path;
}

void CatalogueIcons::resolve(std::vector<grid::ColumnSpec>& columns) {
    for (grid::ColumnSpec& column : columns) {
        // Each icon name is replaced in place by its file path. The value keys the grid matches on
        // stay the same.
        for (auto it = column.icons.begin(); it != column.icons.end(); ++it)
            it.value() = file(it.value());
        if (!column.headerIcon.isEmpty())
            column.headerIcon = file(column.headerIcon);
    }
}

} // namespace trelvanto::catalogue::ui
