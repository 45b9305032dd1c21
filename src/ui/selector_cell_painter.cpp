/*
 * Paints one selector cell with QPainter in fixed layers: background and highlight, hairline and
 * current-row stripe, thumbnail, article number, description, the extra-deep note and the badge.
 * Every position comes from the browse::cell constants, relative to the cell's top-left corner.
 * The helpers change font, pen and brush freely, so the painter's state is saved before the cell
 * and restored after it.
 */
#include "selector_cell_painter.h"

#include "browse/selector.h"

#include <QPainter>

namespace duxo::ui {

namespace {

namespace cell = browse::cell;

QFont cellFont(int pixelSize, bool bold = false)
{
    // Pixel sizes rather than point sizes keep the text the same size in the fixed-size cell on
    // any screen; the style hint picks a sans-serif face if the named font is missing.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The small "NEW" picture: red letters on a light tag, 16 × 16.
void paintNewBadge(QPainter& p, QPoint at)
{
    // The tag is 10 pixels high and starts 3 below `at`, which centres it in the 16-pixel square.
    const QRectF badge(at.x(), at.y() + 3, 16, 10);
    p.setPen(QPen(QColor(200, 0, 0), 1));
    p.setBrush(QColor(255, 255, 230));
    // The half-pixel inset puts the 1-pixel pen on whole pixels inside the tag.
    p.drawRect(badge.adjusted(0.5, 0.5, -0.5, -0.5));
    QFont font = cellFont(7, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    p.setFont(font);
    p.setPen(QColor(220, 0, 0));
    p.drawText(badge, Qt::AlignCenter, QStringLiteral("NEW"));
}

// Text at `at` over the thumbnail's light lower edge: a dark backing keeps it readable.
void paintOverThumbnail(QPainter& p, QPoint at, int maxWidth, const QString& text, const QColor& colour)
{
    // Elides to 4 pixels less than the room, leaving 2 pixels of backing on each side of the text,
    // since the box is 4 wider than the text and the text is inset by 2.
    const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, maxWidth - 4);
    const QRect box(at, QSize(p.fontMetrics().horizontalAdvance(shown) + 4, p.fontMetrics().height()));
    p.fillRect(box, QColor(45, 45, 45, 200));
    p.setPen(colour);
    p.drawText(box.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace

void paintSelectorCell(QPainter& p, const QRect& rect, const browse::SelectorCell& c)
{
    p.save();
    // Clipping stops long text or an oversized thumbnail from spilling into the neighbouring
    // cells; the translation makes every later coordinate cell-local.
    p.setClipRect(rect);
    p.translate(rect.topLeft());
    const QRect local(0, 0, rect.width(), rect.height());

    p.fillRect(local, QColor::fromRgb(c.current ? cell::kCurrentCell : cell::kBackground));
    // Drawn over the background, so an item in use hides the current-record colour; the green
    // stripe drawn below still marks the current one.
    if (c.inUse || c.currentArticle)
        p.fillRect(local, QColor::fromRgb(cell::kHighlight));
    // A hairline between cells.
    p.fillRect(QRect(0, local.height() - 1, local.width(), 1), QColor(60, 60, 60));
    if (c.current)
        p.fillRect(QRect(0, 0, 3, local.height() - 1), QColor(140, 200, 60));

    if (!c.thumbnail.isNull())
        p.drawImage(cell::kThumbnailAt, c.thumbnail);

    p.setFont(cellFont(11, true));
    p.setPen(Qt::white);
    p.drawText(QRect(cell::kArtnrAt, QSize(local.width() - 4, 13)), Qt::AlignLeft | Qt::AlignTop, c.ARTNRNEU);

    // Carriage returns become line breaks so word-wrapped text breaks there; below the thumbnail
    // every break becomes a space, because only one elided line is drawn.
    const QString description = QString(c.description).replace(u'\r', u'\n');
    p.setFont(cellFont(11));
    if (c.descriptionBelow) {
        paintOverThumbnail(p, cell::kDescriptionBelowAt, local.width() - cell::kDescriptionBelowAt.x(),
                           QString(description).replace(u'\n', u' '), Qt::white);
    } else {
        p.drawText(cell::kLabel, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description);
    }

    if (!c.extraDeep.isEmpty()) {
        p.setFont(cellFont(10, true));
        paintOverThumbnail(p, cell::kExtraDeepAt, local.width() - cell::kExtraDeepAt.x(), c.extraDeep,
                           QColor::fromRgb(cell::kExtraDeepColour));
    }
    if (c.isNew)
        paintNewBadge(p, cell::kBadgeAt);
    p.restore();
}

} // namespace duxo::ui
