/*
 * Paints laid-out pages, whose coordinates are hundredths of a millimetre, onto any Qt paint
 * device. paintPage maps the page onto a device rectangle with one translate and scale, then hands
 * each item to ItemPainter through std::visit in list order, so later items cover earlier ones.
 * sheetRect finds that rectangle for a device, and printPages sets a paged device to A4 landscape,
 * begins one painter and paints each page on its own sheet.
 */
#include "page_painter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace duxo::printing {

namespace {

// Hundredths of a millimetre per point.
constexpr double kUnitsPerPoint = 2540.0 / 72.0;
// A hairline of one device pixel vanishes at printer resolutions; this is 0.2 mm on every device.
constexpr double kLineWidth = 20.0;

// Draws one item of each kind; each overload sets the font, pen or brush it needs, because the
// painter keeps whatever the previous item left.
struct ItemPainter {
    QPainter& painter;

    void operator()(const TextItem& item) const
    {
        QFont font = painter.font();
        // Sizes are given in points but the painter is scaled to page units: 8 pt gives
        // qRound(282.2) = 282 units.
        font.setPixelSize(qRound(item.fontSize * kUnitsPerPoint));
        painter.setFont(font);
        // The point is the top left corner of the text, not its base line.
        painter.drawText(QPointF(item.at.x(), item.at.y() + QFontMetricsF(font).ascent()), item.text);
    }

    void operator()(const FrameItem& item) const
    {
        painter.setPen(QPen(Qt::black, kLineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.frame.rect());
    }

    void operator()(const PictureItem& item) const
    {
        if (!item.picture.isNull())
            painter.drawImage(item.placed(), item.picture);
    }

    void operator()(const LineItem& item) const
    {
        // A flat cap ends the line exactly at its end points; the default square cap would run
        // half the width past them.
        painter.setPen(QPen(Qt::black, item.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(item.line);
    }

    void operator()(const LabelItem& item) const
    {
        QFont font = painter.font();
        // A height under half a unit would round to 0, which is no valid pixel size.
        font.setPixelSize(std::max(1, qRound(item.fontHeight)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(item.box, Qt::AlignCenter, item.text);
    }

    void operator()(const FillItem& item) const
    {
        // An outline of 0 or less draws the box without a border; grey is used for all three
        // channels.
        painter.setPen(item.outline > 0.0 ? QPen(Qt::black, item.outline) : QPen(Qt::NoPen));
        painter.setBrush(QColor(item.grey, item.grey, item.grey));
        painter.drawRect(item.box);
        painter.setBrush(Qt::NoBrush);
    }
};

} // namespace

QRectF sheetRect(const QPaintDevice& device)
{
    // A paged device's painter starts at the top left of the area inside the margins, so the sheet
    // starts that far up and left: with the painted area at (472, 472) and the full rect at (0,
    // 0), the sheet lies at (-472, -472).
    if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(&device)) {
        const QPageLayout layout = paged->pageLayout();
        const int dpi = device.logicalDpiX();
        const QRect full = layout.fullRectPixels(dpi);
        const QRect painted = layout.paintRectPixels(dpi);
        return QRectF(full.topLeft() - painted.topLeft(), full.size());
    }
    return QRectF(0, 0, device.width(), device.height());
}

void paintPage(QPainter& painter, const Page& page, const QRectF& paper)
{
    // Transform, hints, pen and font changes stay inside this call.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(paper.topLeft());
    painter.scale(paper.width() / kPageWidth, paper.height() / kPageHeight);
    painter.setPen(Qt::black);
    const ItemPainter paint{painter};
    for (const PageItem& item : page.items)
        std::visit(paint, item);
    painter.restore();
}

void paintPage(QPainter& painter, const Page& page)
{
    paintPage(painter, page, sheetRect(*painter.device()));
}

bool printPages(QPagedPaintDevice& device, const std::vector<Page>& pages)
{
    // Set before the painter begins, so every sheet and each sheetRect use this layout.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Every page after the first needs a new sheet first; returning early leaves the painter
        // to end in its destructor.
        if (i > 0 && !device.newPage())
            return false;
        paintPage(painter, pages[i]);
    }
    return painter.end();
}

} // namespace duxo::printing
