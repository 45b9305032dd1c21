#pragma once

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

namespace duxo::printing {

// A printed page is an A4 sheet in landscape, measured in hundredths of a millimetre from its top left
// corner.
inline constexpr int kPageWidth = 29700;
inline constexpr int kPageHeight = 21000;

// A rectangle on the page by its four edges.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    QRectF rect() const { return QRectF(left, top, right - left, bottom - top); }
    friend bool operator==(const Box&, const Box&) = default;
};

// A line of text whose top left corner is at `at`; the font size is in points.
struct TextItem {
    QPoint at;
    int fontSize = 0;
    QString text;
};

// The outline of a rectangle.
struct FrameItem {
    Box frame;
};

// A picture scaled to fit its box, never enlarged, keeping its proportions, centred. A null picture
// prints nothing.
struct PictureItem {
    Box box;
    QImage picture;

    // Where the picture lands on the page.
    QRectF placed() const;
};

// A line of a drawing; its width in page units.
struct LineItem {
    QLineF line;
    double width = 20.0;
};

// A text of a drawing (a measure, an article number), upright and centred in its box; the font's pixel
// size is `fontHeight` page units.
struct LabelItem {
    QRectF box;
    double fontHeight = 0.0;
    QString text;
};

// A rectangle of a drawing filled with a grey (0 black, 255 white), outlined when `outline` is above 0.
struct FillItem {
    QRectF box;
    int grey = 255;
    double outline = 0.0;
};

using PageItem = std::variant<TextItem, FrameItem, PictureItem, LineItem, LabelItem, FillItem>;

struct Page {
    std::vector<PageItem> items;

    void text(QPoint at, int fontSize, const QString& text) { items.emplace_back(TextItem{at, fontSize, text}); }
    void frame(const Box& frame) { items.emplace_back(FrameItem{frame}); }
    void picture(const Box& box, const QImage& picture) { items.emplace_back(PictureItem{box, picture}); }
    void line(const QLineF& line, double width) { items.emplace_back(LineItem{line, width}); }
    void label(const QRectF& box, double fontHeight, const QString& text)
    {
        items.emplace_back(LabelItem{box, fontHeight, text});
    }
    void fill(const QRectF& box, int grey, double outline = 0.0) { items.emplace_back(FillItem{box, grey, outline}); }
};

// The size of `pixels` picture pixels on the page: a picture is as large as it shows on a screen of 96
// pixels per inch.
QSizeF naturalSize(QSize pixels);
// A picture of that many pixels scaled into `box` as PictureItem describes.
QRectF fitPicture(QSize pixels, const Box& box);

} // namespace duxo::printing
