#include "views/image_tools.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace duxo::views {
namespace {

using namespace internal;

QImage picture(int width, int height, const QColor& colour, QImage::Format format = QImage::Format_RGB888)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

TEST(GaussianKernel, IsCutWhereItsTailsFallBelowHalfAStep)
{
    const std::pair<double, int> cases[] = {{1.2, 3}, {1.3, 3}, {6.0, 18}, {7.0, 21}};
    for (const auto& [radius, size] : cases) {
        SCOPED_TRACE(radius);
        TKernel K;
        MakeGaussianKernel(K, radius, 255, 1);
        EXPECT_EQ(K.Size, size);
        double sum = 0;
        for (int n = -K.Size; n <= K.Size; ++n)
            sum += K.weight(n);
        EXPECT_NEAR(sum, 1.0, 1e-6) << "normalised over what is left";
        EXPECT_EQ(K.weight(-2), K.weight(2));
    }
}

TEST(GaussianKernel, TrimmingClampsAndTruncates)
{
    EXPECT_EQ(TrimInt(0, 9, -3), 0);
    EXPECT_EQ(TrimInt(0, 9, 12), 9);
    EXPECT_EQ(TrimInt(0, 9, 4), 4);
    const std::pair<double, int> reals[] = {{255.0, 255}, {254.999, 254}, {300.0, 255}, {12.7, 12},
                                            {0.0, 0},     {-0.5, 0},      {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [x, trimmed] : reals)
        EXPECT_EQ(TrimReal(0, 255, x), trimmed) << x;
}

TEST(GBlur, SpreadsAPixelAsFarAsTheKernelReaches)
{
    QImage image = picture(11, 11, Qt::black);
    image.setPixelColor(5, 5, Qt::white);
    ASSERT_TRUE(GBlur(image, 1.2));
    TKernel K;
    MakeGaussianKernel(K, 1.2, 255, 1);
    // Row, then column: the centre keeps w(0)² of the light, truncated at each pass.
    const int row = TrimReal(0, 255, 255.0 * K.weight(0));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(row * K.weight(0), row * K.weight(0), row * K.weight(0)));
    for (const auto& [x, y] : {std::pair{5, 2}, std::pair{8, 5}, std::pair{3, 3}})
        EXPECT_GT(image.pixelColor(x, y).red(), 0) << x << "," << y;
    for (const auto& [x, y] : {std::pair{5, 1}, std::pair{9, 5}, std::pair{1, 1}})
        EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
    EXPECT_EQ(image.pixelColor(3, 5), image.pixelColor(7, 5));
    EXPECT_EQ(image.pixelColor(5, 3), image.pixelColor(5, 7));
}

TEST(GBlur, RepeatsTheEdgesSoAnEvenPictureStaysEven)
{
    for (double radius : {1.2, 7.0}) {
        SCOPED_TRACE(radius);
        for (const QColor& colour : {QColor(Qt::white), QColor(90, 140, 200)}) {
            QImage image = picture(30, 20, colour);
            ASSERT_TRUE(GBlur(image, radius));
            const QColor middle = image.pixelColor(15, 10);
            // Each pass truncates a sum that may fall a hair short of the byte.
            EXPECT_NEAR(middle.red(), colour.red(), 2);
            EXPECT_NEAR(middle.green(), colour.green(), 2);
            EXPECT_NEAR(middle.blue(), colour.blue(), 2);
            for (const auto& [x, y] : {std::pair{0, 0}, std::pair{29, 0}, std::pair{0, 19}, std::pair{29, 19}})
                EXPECT_EQ(image.pixelColor(x, y), middle) << x << "," << y;
        }
    }
}

TEST(GBlur, RefusesPicturesThatAreNot24Bit)
{
    QImage image = picture(4, 4, Qt::white, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::black);
    const QImage before = image;
    QString error;
    EXPECT_FALSE(GBlur(image, 1.2, &error));
    EXPECT_EQ(error, "GBlur only works for 24-bit bitmaps");
    EXPECT_EQ(image, before);
}

TEST(SPIEGELNH, MirrorsEveryRowLeftToRightAsA24BitPicture)
{
    QImage image = picture(3, 2, Qt::black, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    image.setPixelColor(2, 1, Qt::blue);
    SPIEGELNH(image);
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(image.pixelColor(2, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 1), QColor(Qt::blue));
}

TEST(AMaskCombine, KeepsThePictureAsLightAsTheMask)
{
    struct Case {
        QColor base;
        int mask;
        QColor expected;
    };
    const QColor over(200, 100, 51);
    const Case cases[] = {
        {Qt::black, 255, over},
        {Qt::black, 128, QColor(100, 50, 26)}, // 128/255 of the picture, rounded
        {Qt::black, 1, Qt::black},
        {QColor(40, 50, 60), 1, QColor(40, 50, 60)},
        {QColor(40, 50, 60), 0, QColor(40, 50, 60)},
        // A base that is not black blends in its grey level.
        {QColor(90, 90, 90), 128, QColor(145, 95, 70)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base.name().toStdString() + " under " + std::to_string(c.mask));
        QImage base = picture(2, 1, c.base);
        QImage shown = picture(2, 1, over);
        QImage mask = picture(2, 1, QColor(c.mask, c.mask, c.mask), QImage::Format_RGB32);
        AMaskCombine(base, shown, mask);
        EXPECT_EQ(base.pixelColor(0, 0), c.expected);
        EXPECT_EQ(base.pixelColor(1, 0), c.expected);
    }
}

TEST(AMaskCombine, BlendsWherePicturesOfDifferentSizesOverlap)
{
    QImage base = picture(4, 4, Qt::black);
    QImage shown = picture(2, 3, Qt::white);
    QImage mask = picture(3, 2, Qt::white);
    AMaskCombine(base, shown, mask);
    EXPECT_EQ(base.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(base.pixelColor(2, 1), QColor(Qt::black));
    EXPECT_EQ(base.pixelColor(1, 2), QColor(Qt::black));
}

} // namespace
} // namespace duxo::views
