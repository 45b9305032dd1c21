/*
 * Reads a logo and a handful of article thumbnails from the catalogue database and draws from them
 * the fixed-size splash picture: a header above two range cards, each showing a small kitchen
 * built from its thumbnails. readSplashArt gathers the images into SplashArt keyed by ident, and
 * drawSplashPicture reads only that struct, so the database is closed before painting. Each card
 * crops every thumbnail to its non-background area, scales it to a height proportional to the
 * unit's real height and overlaps neighbouring units so their side faces are hidden. A missing
 * image leaves its unit or logo out.
 */
#include "splash_picture.h"

#include "catalogue/blobs.h"
#include "catalogue/database.h"
#include "catalogue/statement.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <vector>

namespace duxo::ui {

namespace {

// The background the catalogue's thumbnails are drawn on; the range cards take it so that the
// thumbnails sit on them without a frame.
const QColor kThumbBackground(246, 246, 244);
const QColor kInk(40, 40, 40);
const QColor kMuted(120, 120, 120);
const QColor kBrandRed(180, 30, 40);

// A card's place in the picture, its two titles and the idents of its wall and base units, listed
// left to right.
struct Range {
    QRect card;
    QString german;
    QString english;
    QStringList wallUnits;
    QStringList baseUnits;
};

const Range& rangeA()
{
    // A function-local static is built once on first call; readSplashArt and drawRange both take
    // their idents from here, so every ident read is also one that gets drawn.
    static const Range r{splash::kRangeA, QStringLiteral("Möbelsortiment mit Griff"),
                         QStringLiteral("Range with handles"),
                         {QStringLiteral("THH6073L"), QStringLiteral("THH6073G"), QStringLiteral("THH6073R")},
                         {QStringLiteral("THU6065L"), QStringLiteral("THU6065M"), QStringLiteral("THU6065R")}};
    return r;
}

const Range& rangeS()
{
    static const Range r{splash::kRangeS, QStringLiteral("Möbelsortiment ohne Griff (TRAVENO)"),
                         QStringLiteral("Range without handles (TRAVENO)"),
                         {QStringLiteral("THTH6073L"), QStringLiteral("THTH6073G"), QStringLiteral("THTH6073R")},
                         {QStringLiteral("THTU6065L"), QStringLiteral("THTU6065M"), QStringLiteral("THTU6065R")}};
    return r;
}

QImage readBlob(catalogue::Database& db, const QString& sql, const QString& ident)
{
    catalogue::Statement statement(db.handle(), sql);
    // Any failure, whether the statement cannot be prepared, the bind fails or no row exists for
    // the ident, yields a null image.
    if (!statement.isValid() || !statement.bind(1, ident) || statement.step() != catalogue::Statement::Step::Row)
        return {};
    // A blob that does not decode as JPEG also gives a null image.
    return catalogue::decodeJpeg(statement.column(0).toByteArray()).value_or(QImage());
}

// The part of a thumbnail that is not background.
QRect objectBounds(const QImage& thumbnail)
{
    // Converting to RGB32 makes each scan line an array of QRgb whatever format the image was
    // stored in.
    const QImage image = thumbnail.convertToFormat(QImage::Format_RGB32);
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(line[x]);
            const int difference = std::abs(c.red() - kThumbBackground.red()) +
                                   std::abs(c.green() - kThumbBackground.green()) +
                                   std::abs(c.blue() - kThumbBackground.blue());
            // A pixel counts as object when its summed channel distance from the background
            // exceeds 24, so compression noise near the background is ignored; e.g. (240, 240,
            // 240) differs by 6 + 6 + 4 = 16 and stays background.
            if (difference > 24)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Units standing side by side, each hiding the side face of its left neighbour; x from the row's left.
struct Unit {
    QImage image;
    int x = 0;
};

// Every thumbnail shows its article as large as the picture allows; `height` is the height in pixels
// the article gets here, so that units of different real heights keep their proportions.
std::vector<Unit> arrangeRow(const SplashArt& art, const QStringList& idents, int height)
{
    std::vector<Unit> units;
    int x = 0;
    for (const QString& ident : idents) {
        const QImage thumbnail = art.thumbnails.value(ident);
        const QRect bounds = thumbnail.isNull() ? QRect() : objectBounds(thumbnail);
        // Missing thumbnails and ones that are all background are skipped, and the next unit takes
        // their place at the same x.
        if (bounds.isEmpty())
            continue;
        // Scaling by height and deriving the width from the same factor keeps the crop's aspect
        // ratio; e.g. a 40 × 80 crop at height 72 gets scale 0.9 and size 36 × 72.
        const qreal scale = qreal(height) / bounds.height();
        const QSize size(qRound(bounds.width() * scale), height);
        units.push_back({thumbnail.copy(bounds).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), x});
        // The side face takes about a fifth of the picture's width.
        x += qRound(size.width() * 0.79);
    }
    return units;
}

int rowWidth(const std::vector<Unit>& units)
{
    // The row ends at the last unit's right edge, since earlier units reach no further than where
    // later ones start.
    return units.empty() ? 0 : units.back().x + units.back().image.width();
}

void drawRow(QPainter& p, const std::vector<Unit>& units, QPoint bottomLeft)
{
    for (const Unit& unit : units)
        p.drawImage(QPoint(bottomLeft.x() + unit.x, bottomLeft.y() - unit.image.height()), unit.image);
}

void drawHeightChip(QPainter& p, QRect chip, const QString& text)
{
    p.setPen(QPen(QColor(205, 205, 200), 1));
    p.setBrush(Qt::white);
    // A corner radius of half the height gives pill-shaped ends.
    p.drawRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), chip.height() / 2.0, chip.height() / 2.0);
    // A small dimension mark: a vertical line with end ticks.
    const int x = chip.left() + 14;
    p.setPen(QPen(kBrandRed, 1.4));
    p.drawLine(x, chip.top() + 6, x, chip.bottom() - 6);
    p.drawLine(x - 3, chip.top() + 6, x + 3, chip.top() + 6);
    p.drawLine(x - 3, chip.bottom() - 6, x + 3, chip.bottom() - 6);
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(chip.adjusted(22, 0, -6, 0), Qt::AlignCenter, text);
}

void drawRange(QPainter& p, const SplashArt& art, const Range& range)
{
    const QRect card = range.card;
    QPainterPath outline;
    // The half-pixel inset keeps the 1-pixel border inside the card.
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.setPen(QPen(QColor(222, 222, 218), 1));
    p.setBrush(kThumbBackground);
    p.drawPath(outline);

    const QRect title(card.left() + 16, card.top() + 12, card.width() - 32, 20);
    QFont f = p.font();
    f.setBold(true);
    // The longer name gets a smaller letter so that it fits.
    for (int size = 14; size >= 10; --size) {
        f.setPixelSize(size);
        if (QFontMetrics(f).horizontalAdvance(range.german) <= title.width())
            break;
    }
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, range.german);
    f.setPixelSize(12);
    f.setBold(false);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(kMuted);
    // The English line sits 19 pixels below the German one, in a rectangle of the same size.
    p.drawText(title.translated(0, 19), Qt::AlignLeft | Qt::AlignVCenter, range.english);

    // The kitchen: wall units over base units, standing on a soft shadow, centred in the card. Base
    // units are 92 cm high, wall units 72 cm and hang with their lower edge at 147 cm.
    const qreal pixelsPerCm = 0.78;
    const int floorY = card.bottom() - 52;
    const std::vector<Unit> base = arrangeRow(art, range.baseUnits, qRound(92 * pixelsPerCm));
    const std::vector<Unit> wall = arrangeRow(art, range.wallUnits, qRound(72 * pixelsPerCm));
    // Both rows start at the same left edge, centred on the base row's width; the wall row is not
    // centred on its own.
    const int width = rowWidth(base);
    const int left = card.left() + (card.width() - width) / 2;
    const QPointF centre(left + width / 2.0, floorY);
    QRadialGradient shadow(centre, width * 0.6);
    shadow.setColorAt(0, QColor(0, 0, 0, 60));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.translate(centre);
    // Squashing the painter to 8 % of its height around the centre flattens the circular gradient
    // into an elliptical shadow on the floor line; save and restore keep the squash off the later
    // drawing.
    p.scale(1, 0.08);
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    // The ellipse is a little larger than the gradient's radius, so its edge lies in the fully
    // transparent part and no hard rim shows.
    p.drawEllipse(centre, width * 0.62, width * 0.62);
    p.restore();
    // Base units are drawn before the wall units; at these heights the two rows do not overlap.
    drawRow(p, base, QPoint(left, floorY));
    drawRow(p, wall, QPoint(left, floorY - qRound(147 * pixelsPerCm)));

    // The two carcass heights both ranges come in.
    const int chipTop = card.bottom() - 38;
    f.setItalic(false);
    drawHeightChip(p, QRect(card.left() + 14, chipTop, 86, 26), QStringLiteral("780 mm"));
    drawHeightChip(p, QRect(card.left() + 106, chipTop, 86, 26), QStringLiteral("715 mm"));
    f.setPixelSize(10);
    f.setBold(false);
    p.setFont(f);
    p.setPen(kMuted);
    // The caption fills the space right of the two chips, from 198 pixels into the card to 12
    // short of its right edge, right-aligned there.
    p.drawText(QRect(card.left() + 198, chipTop - 2, card.right() - 12 - (card.left() + 198), 30),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Korpushöhen\ncarcass heights"));
}

void drawHeader(QPainter& p, const SplashArt& art)
{
    if (!art.logo.isNull()) {
        // At 72 pixels high the logo fits between its top at 12 and the rule at y 92.
        const QImage logo = art.logo.scaledToHeight(72, Qt::SmoothTransformation);
        p.drawImage(QPoint(14, 12), logo);
    } else {
        QFont f = p.font();
        f.setPixelSize(40);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(QRect(24, 12, 240, 72), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("DUXO"));
    }
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(false);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRect(300, 22, 352, 30), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Küchenplaner 17b"));
    f.setPixelSize(14);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(kMuted);
    p.drawText(QRect(300, 52, 352, 22), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Kitchen Planner 17b"));
    QLinearGradient rule(0, 0, splash::kSize.width(), 0);
    rule.setColorAt(0, kBrandRed);
    rule.setColorAt(1, QColor(230, 230, 226));
    p.fillRect(QRect(24, 92, splash::kSize.width() - 48, 2), rule);
}

} // namespace

SplashArt readSplashArt(const QString& directory)
{
    SplashArt art;
    catalogue::Database db;
    if (db.open(directory))
        return art;
    art.logo = readBlob(db, QStringLiteral("SELECT JPG FROM TEXTURE WHERE IDENT = ?"), QStringLiteral("DUXOLOGOSOLO"));
    // Thumbnails are read for every ident of both ranges, wall units then base units; a missing
    // one is still inserted as a null image, which arrangeRow skips.
    for (const Range* range : {&rangeA(), &rangeS()})
        for (const QStringList* idents : {&range->wallUnits, &range->baseUnits})
            for (const QString& ident : *idents)
                art.thumbnails.insert(ident, readBlob(db, QStringLiteral("SELECT THUMB FROM THUMB WHERE IDENT = ?"), ident));
    return art;
}

QImage drawSplashPicture(const SplashArt& art)
{
    // The picture has the size of splash::kSize, against which the window places its controls.
    QImage image(splash::kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawHeader(p, art);
    // The header comes first; the cards' rectangles from splash start below its rule.
    drawRange(p, art, rangeA());
    drawRange(p, art, rangeS());
    return image;
}

} // namespace duxo::ui
