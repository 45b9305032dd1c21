#include "printing/page_painter.h"
#include "printing/pages.h"

#include "interaction/tests/interaction_fixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace duxo::printing {
namespace {

// A tenth of a pixel per page unit: a millimetre is a pixel.
constexpr int kScale = 10;

// Texts need the fonts of a GUI application.
class PagePainting : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "printing_painting_test";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
};

QImage paint(const Page& page)
{
    QImage sheet(kPageWidth / kScale, kPageHeight / kScale, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    paintPage(painter, page);
    painter.end();
    return sheet;
}

// Whether any pixel in the page units' rectangle [left, right) × [top, bottom) is dark.
bool inked(const QImage& sheet, int left, int top, int right, int bottom)
{
    for (int y = top / kScale; y < bottom / kScale; ++y)
        for (int x = left / kScale; x < right / kScale; ++x)
            if (qGray(sheet.pixel(x, y)) < 128)
                return true;
    return false;
}

QColor at(const QImage& sheet, int x, int y)
{
    return sheet.pixelColor(x / kScale, y / kScale);
}

TEST_F(PagePainting, TextsHangFromTheirPointAndPicturesLandInTheirPlace)
{
    Page page;
    page.frame({1000, 1000, 28700, 2500});
    page.text({1000, 3000}, kBodyFontSize, QStringLiteral("Front: "));
    // 960 × 480 pixels are 25400 × 12700 units: they fit the box unscaled, centred at (14850, 11500).
    QImage red(960, 480, QImage::Format_RGB32);
    red.fill(Qt::red);
    page.picture({1000, 3000, 28700, 20000}, red);
    page.picture({1000, 1000, 4000, 2500}, QImage());

    const QImage sheet = paint(page);
    EXPECT_TRUE(inked(sheet, 10000, 950, 10100, 1050)) << "the frame's top edge";
    EXPECT_TRUE(inked(sheet, 28650, 2000, 28750, 2100)) << "the frame's right edge";
    EXPECT_FALSE(inked(sheet, 2000, 1200, 28000, 2300)) << "inside the frame";
    EXPECT_TRUE(inked(sheet, 1000, 3000, 1600, 3300)) << "the text below and right of its point";
    EXPECT_FALSE(inked(sheet, 0, 2600, 3000, 2980)) << "nothing above the text's point";

    EXPECT_EQ(at(sheet, 14850, 11500), QColor(Qt::red));
    EXPECT_EQ(at(sheet, 2200, 5300), QColor(Qt::red));
    EXPECT_EQ(at(sheet, 27500, 17700), QColor(Qt::red));
    EXPECT_EQ(at(sheet, 14850, 4900), QColor(Qt::white));
    EXPECT_EQ(at(sheet, 1900, 11500), QColor(Qt::white));
    EXPECT_EQ(at(sheet, 14850, 18100), QColor(Qt::white));
}

TEST_F(PagePainting, PdfHoldsEveryPageOnA4Landscape)
{
    interaction::test::Session s;
    s.place("U6065L", 0, 0);
    s.p.imageAUFRISS = QImage(200, 100, QImage::Format_RGB32);
    s.p.imageAUFRISS.fill(Qt::green);
    s.p.image3D = QImage(100, 200, QImage::Format_RGB32);
    s.p.image3D.fill(Qt::blue);

    QTemporaryDir dir;
    const QString file = dir.filePath("plan.pdf");
    {
        QPdfWriter pdf(file);
        // Margins must not move the pages' contents: they are measured from the sheet's corner.
        pdf.setResolution(254);
        pdf.setPageMargins(QMarginsF(20, 10, 20, 10), QPageLayout::Millimeter);
        ASSERT_TRUE(printPages(pdf, GeneratePages(s.p)));
        // 254 pixels per inch are 10 per millimetre.
        const QRectF sheet = sheetRect(pdf);
        EXPECT_NEAR(sheet.left(), -200, 1);
        EXPECT_NEAR(sheet.top(), -100, 1);
        EXPECT_NEAR(sheet.width(), 2970, 1);
        EXPECT_NEAR(sheet.height(), 2100, 1);
    }
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(read.readAll());
    // Title, plan and 3D view, the elevations of the two walls the corner unit stands along, the check.
    EXPECT_EQ(text.count(QRegularExpression("/Type /Page\\b(?!s)")), 6);
    EXPECT_EQ(text.count(QStringLiteral("/MediaBox [0 0 842.000000 595.000000]")), 6)
        << text.mid(text.indexOf("/MediaBox"), 60).toStdString();
    EXPECT_GE(text.count(QStringLiteral("/Subtype /Image")), 3) << "logo, plan and 3D picture";
}

} // namespace
} // namespace duxo::printing
