/*
 * Draws the help PDF onto A4 pages at 150 dots per inch. `Layout` keeps a running vertical
 * position `m_y` and starts a new page when the next block would not fit. `writeHelpDocument`
 * draws a title block with the splash picture, then a German and an English section, each on a
 * fresh page. `writeSection` builds each section from a `Section` of texts, two window pictures
 * and the mouse and keyboard help lines.
 */
#include "help_document.h"

#include "ui/help_texts.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace duxo::app {

namespace {

const QColor kInk(35, 35, 35);
const QColor kMuted(110, 110, 110);
const QColor kBrandRed(180, 30, 40);

// `german` selects which help lines `ui::mouseHelp` and `ui::keyboardHelp` return.
struct Section {
    bool german;
    QString suffix;     // of the picture files
    QString language;   // the section's heading
    QString intro;
    QString planningCaption;
    QString view3dCaption;
    QString mouseTitle;
    QString keyboardTitle;
};

// Lays out text and pictures top to bottom on A4 pages, starting a new page when one is full.
class Layout {
public:
    explicit Layout(QPdfWriter& writer)
        : m_writer(writer)
        , m_painter(&writer)
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The page is the writer's paintable area in device units, set by the resolution.
        m_page = QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        m_y = 0;
    }

    bool isActive() const { return m_painter.isActive(); }
    qreal width() const { return m_page.width(); }

    void newPage()
    {
        m_writer.newPage();
        m_y = 0;
    }

    void text(const QString& text, int pointSize, bool bold, const QColor& colour, qreal spaceAfter = 0.4)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(pointSize);
        font.setBold(bold);
        m_painter.setFont(font);
        // The text is measured wrapped to page width in an almost unbounded box, so its full
        // height is known before room is checked.
        const QRectF bounds =
            m_painter.boundingRect(QRectF(0, 0, width(), 1e6), Qt::TextWordWrap | Qt::AlignLeft, text);
        ensureRoom(bounds.height());
        m_painter.setPen(colour);
        m_painter.drawText(QRectF(0, m_y, width(), bounds.height()), Qt::TextWordWrap | Qt::AlignLeft, text);
        // `spaceAfter` counts line heights; the default 0.4 adds 12 units at 150 dpi.
        m_y += bounds.height() + spaceAfter * lineHeight();
    }

    void rule()
    {
        ensureRoom(lineHeight());
        // The bar is 0.12 of a line high (3.6 units at 150 dpi), and the position moves on 0.8 of
        // a line (24).
        m_painter.fillRect(QRectF(0, m_y, width(), lineHeight() * 0.12), kBrandRed);
        m_y += lineHeight() * 0.8;
    }

    // A picture as wide as the page allows (at most `maxHeightShare` of the page high) with a caption.
    void picture(const QImage& image, const QString& caption, qreal maxHeightShare = 0.42)
    {
        // A missing file gives a null image, so both the picture and its caption are left out.
        if (image.isNull())
            return;
        // The picture is first scaled to page width, keeping its aspect. On a page 1000 wide and
        // 1500 high, a 1280×1000 image becomes 1000×781; that exceeds 0.42×1500 = 630, so it
        // becomes 806×630, centred.
        QSizeF size(width(), width() * image.height() / image.width());
        const qreal maxHeight = m_page.height() * maxHeightShare;
        if (size.height() > maxHeight)
            size = QSizeF(maxHeight * image.width() / image.height(), maxHeight);
        // Two extra line heights are reserved so a short caption follows on the same page.
        ensureRoom(size.height() + lineHeight() * 2);
        const QRectF target((width() - size.width()) / 2, m_y, size.width(), size.height());
        m_painter.drawImage(target, image);
        // A pen of width 0 is cosmetic, giving a one-pixel frame whatever the resolution.
        m_painter.setPen(QPen(QColor(200, 200, 200), 0));
        m_painter.drawRect(target);
        m_y += size.height() + lineHeight() * 0.3;
        text(caption, 9, false, kMuted, 1.0);
    }

    // The help lines as the message box shows them: one per line, empty lines kept.
    void lines(const QString& helpText)
    {
        QString shown = helpText;
        // The trailing return is dropped so the split yields no empty last line. Empty lines
        // inside become a space so they still take a line's height.
        if (shown.endsWith(u'\r'))
            shown.chop(1);
        for (const QString& line : shown.split(u'\r'))
            text(line.isEmpty() ? QStringLiteral(" ") : line, 10, false, kInk, 0.05);
        m_y += lineHeight() * 0.6;
    }

private:
    // A fifth of an inch: 30 device units at 150 dpi.
    qreal lineHeight() const { return m_writer.resolution() * 0.2; }

    void ensureRoom(qreal height)
    {
        // The `m_y > 0` check means a block taller than a page is drawn from the top of the
        // current page instead of triggering a new page before every such block.
        if (m_y > 0 && m_y + height > m_page.height())
            newPage();
    }

    QPdfWriter& m_writer;
    QPainter m_painter;
    QRectF m_page;
    qreal m_y = 0;
};

QImage windowPicture(const QDir& pictures, const QString& name)
{
    return QImage(pictures.filePath(name));
}

void writeSection(Layout& layout, const Section& s, const QDir& pictures)
{
    layout.text(s.language, 20, true, kInk, 0.2);
    layout.rule();
    layout.text(s.intro, 10, false, kInk, 1.0);
    layout.picture(windowPicture(pictures, QStringLiteral("planning_%1.png").arg(s.suffix)), s.planningCaption);
    layout.picture(windowPicture(pictures, QStringLiteral("view3d_%1.png").arg(s.suffix)), s.view3dCaption);
    layout.text(s.mouseTitle, 14, true, kInk, 0.4);
    layout.lines(ui::mouseHelp(s.german));
    layout.text(s.keyboardTitle, 14, true, kInk, 0.4);
    layout.lines(ui::keyboardHelp(s.german));
}

} // namespace

// Returns false only when the painter cannot start on the file; missing pictures still give true.
bool writeHelpDocument(const QString& pdfPath, const QDir& pictures)
{
    QPdfWriter writer(pdfPath);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    // Every size in `Layout` derives from this resolution.
    writer.setResolution(150);
    writer.setTitle(QStringLiteral("DUXO Küchenplaner 17b – Hilfedokument"));
    writer.setCreator(QStringLiteral("DUXO Küchenplaner 17b"));
    Layout layout(writer);
    if (!layout.isActive())
        return false;

    layout.text(QStringLiteral("DUXO Küchenplaner 17b"), 26, true, kInk, 0.1);
    layout.text(QStringLiteral("Hilfedokument · Help document"), 14, false, kMuted, 0.3);
    layout.rule();
    layout.picture(windowPicture(pictures, QStringLiteral("splash.png")),
                   QStringLiteral("Start: Sprache und Sortiment wählen · Start: choose language and range"), 0.5);
    layout.text(QStringLiteral("Deutsch: Seite 2 · English: see the second section"), 10, false, kMuted);
    // The German section starts on a fresh page after the title block.
    layout.newPage();

    writeSection(layout,
                 {true, QStringLiteral("de"), QStringLiteral("Deutsch"),
                  QStringLiteral("Wählen Sie im Startfenster die Sprache und das Möbelsortiment. Im Planungsmodus "
                                 "ziehen Sie Artikel aus der Artikelliste in den Grundriss; im 3D-Modus wählen Sie "
                                 "Fronten, Farben, Griffe und Umfeld und betrachten die Küche."),
                  QStringLiteral("Planungsmodus [F2]"), QStringLiteral("3D-Modus und Farbwahl [F3]"),
                  QStringLiteral("Maus-Kommandos"), QStringLiteral("Tastatur-Kommandos")},
                 pictures);
    layout.newPage();
    writeSection(layout,
                 {false, QStringLiteral("en"), QStringLiteral("English"),
                  QStringLiteral("Choose the language and the furniture range in the start window. In planning mode "
                                 "drag articles from the article list into the floor plan; in 3D mode choose fronts, "
                                 "colours, handles and surroundings and look at the kitchen."),
                  QStringLiteral("planning mode [F2]"), QStringLiteral("3D-Mode and colors [F3]"),
                  QStringLiteral("Mouse commands"), QStringLiteral("Keyboard commands")},
                 pictures);
    return true;
}

} // namespace duxo::app
