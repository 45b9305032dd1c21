/*
 * Tests the fast image routines GBlur, AMaskCombine and SPIEGELNH, and the Gaussian kernel
 * builder, against slow double-precision versions in the local reference namespace that work one
 * pixel at a time. The helpers drawn, noise and picture build 24-bit test pictures from a byte
 * function, from seeded noise or from one fill colour. largestDifference gives the worst byte gap
 * between two results. The blur tests cover kernel size and normalisation, how far one pixel
 * spreads, repeated edges on even pictures, and agreement within one step over many radii, sizes
 * and contents. The blend tests check single cases, overlapping sizes and every pair of mask and
 * picture byte.
 */
#include "views/image_tools.h"

#include <QColor>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace duxo::views {
namespace {

using namespace internal;

// The image tools as they were first written, pixel by pixel in double precision, kept as the measure
// of the fast ones.
namespace reference {

// Clamps an index into [Lower, Upper]. BlurRow uses it so taps past either end read the first or
// last pixel, which repeats the edges. For a run of one pixel high is 0, so every tap reads that
// pixel.
int TrimInt(int Lower, int Upper, int x)
{
    return std::clamp(x, Lower, Upper);
}

// Truncates toward zero instead of rounding, so 254.99 becomes 254. Values at or above Upper give
// Upper and values below Lower give Lower. The fast blur is held to this truncation, which is why
// even areas may end a step or two below their byte.
int TrimReal(int Lower, int Upper, double x)
{
    if (x >= Upper)
        return Upper;
    if (x >= Lower)
        return int(x);
    return Lower;
}

// Convolves high + 1 packed RGB pixels with the 2 * Size + 1 kernel weights, each channel on its
// own. The results go into P, which must hold at least 3 * (high + 1) bytes.
void BlurRow(unsigned char* theRow, int high, const TKernel& K, unsigned char* P)
{
    for (int j = 0; j <= high; ++j) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int n = -K.Size; n <= K.Size; ++n)
                sum += double(K.weight(n)) * theRow[3 * TrimInt(0, high, j - n) + c];
            P[3 * j + c] = static_cast<unsigned char>(TrimReal(0, 255, sum));
        }
    }
    // The copy back happens only after the whole run is done, so every sum reads unblurred input.
    // Writing into theRow at once would feed already blurred pixels into the sums of later ones.
    std::memcpy(theRow, P, size_t(3 * (high + 1)));
}

// Separable blur: every row first, then every column, with the same kernel. Each scan line is read
// as 3 bytes per pixel.
void GBlur(QImage& theBitmap, double radius)
{
    TKernel K;
    MakeGaussianKernel(K, radius, 255, 1);
    const int width = theBitmap.width();
    const int height = theBitmap.height();
    // Sized for the longer side so one buffer serves both the row and the column pass.
    std::vector<unsigned char> scratch(size_t(3 * std::max(width, height)));
    for (int y = 0; y < height; ++y)
        BlurRow(theBitmap.scanLine(y), width - 1, K, scratch.data());
    // Pixels of a column lie a scan line apart, so each column is gathered into a packed run,
    // blurred like a row and scattered back.
    std::vector<unsigned char> column(size_t(3 * height));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            std::memcpy(&column[size_t(3 * y)], theBitmap.scanLine(y) + 3 * x, 3);
        BlurRow(column.data(), height - 1, K, scratch.data());
        for (int y = 0; y < height; ++y)
            std::memcpy(theBitmap.scanLine(y) + 3 * x, &column[size_t(3 * y)], 3);
    }
}

// Each base byte whose mask byte is above 1 becomes grey * (1 - m) + m * picture byte, with m =
// mask / 255, rounded to nearest. Mask bytes of 0 or 1 leave it as it is. Example: base (90, 90,
// 90) under mask 128 over red 200 gives 90 * 127/255 + 200 * 128/255 = 44.8 + 100.4, which rounds
// to 145.
void AMaskCombine(QImage& base, const QImage& picture, const QImage& mask)
{
    for (int y = 0; y < base.height(); ++y) {
        unsigned char* b = base.scanLine(y);
        for (int x = 0; x < base.width(); ++x) {
            unsigned char* pixel = b + 3 * x;
            // Taken before any channel changes, so all three channels blend with the grey of the
            // untouched pixel.
            const double grey = (pixel[0] + pixel[1] + pixel[2]) / 3.0;
            for (int c = 0; c < 3; ++c) {
                const int i = 3 * x + c;
                if (mask.constScanLine(y)[i] <= 1)
                    continue;
                const double m = mask.constScanLine(y)[i] / 255.0;
                pixel[c] = static_cast<unsigned char>(std::nearbyint(grey * (1.0 - m) + m * picture.constScanLine(y)[i]));
            }
        }
    }
}

} // namespace reference

// The largest difference of two pictures of the same size in any byte.
int largestDifference(const QImage& a, const QImage& b)
{
    // Only a's size is read, at 3 bytes per pixel. So b must be at least as large, and padding
    // past 3 * width in a scan line is never compared.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int i = 0; i < 3 * a.width(); ++i)
            largest = std::max(largest, std::abs(a.constScanLine(y)[i] - b.constScanLine(y)[i]));
    }
    return largest;
}

// 24-bit pictures whose bytes are given by `byte`(x, y, channel).
QImage drawn(int width, int height, const std::function<int(int, int, int)>& byte)
{
    // Format_RGB888 gives 3 bytes per pixel in each scan line. The uchar cast keeps only the low
    // byte of what byte returns, so callers keep values within 0 to 255, as the gradient does with
    // % 256.
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c)
                image.scanLine(y)[3 * x + c] = uchar(byte(x, y, c));
        }
    }
    return image;
}

QImage noise(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    // The generator is drawn once per byte in row, pixel, channel order, so a given seed always
    // yields the same picture.
    return drawn(width, height, [&random](int, int, int) { return int(random.bounded(256)); });
}

// fill sets every pixel. The format can be changed to try the routines on pictures that are not
// 24-bit.
QImage picture(int width, int height, const QColor& colour, QImage::Format format = QImage::Format_RGB888)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

TEST(GaussianKernel, IsCutWhereItsTailsFallBelowHalfAStep)
{
    // Radius and the kernel Size each radius must produce.
    const std::pair<double, int> cases[] = {{1.2, 3}, {1.3, 3}, {6.0, 18}, {7.0, 21}};
    for (const auto& [radius, size] : cases) {
        SCOPED_TRACE(radius);
        TKernel K;
        MakeGaussianKernel(K, radius, 255, 1);
        EXPECT_EQ(K.Size, size);
        double sum = 0;
        for (int n = -K.Size; n <= K.Size; ++n)
            sum += K.weight(n);
        // The weights left after the cut must still sum to 1 within 1e-6.
        EXPECT_NEAR(sum, 1.0, 1e-6) << "normalised over what is left";
        // Symmetry is checked at offset 2, which exists in every case because each Size is at
        // least 3.
        EXPECT_EQ(K.weight(-2), K.weight(2));
    }
}

TEST(GBlur, SpreadsAPixelAsFarAsTheKernelReaches)
{
    // One white pixel in the middle of black shows how far the light reaches.
    QImage image = picture(11, 11, Qt::black);
    image.setPixelColor(5, 5, Qt::white);
    ASSERT_TRUE(GBlur(image, 1.2));
    TKernel K;
    MakeGaussianKernel(K, 1.2, 255, 1);
    // Row, then column: the centre keeps w(0)² of the light, truncated at each pass.
    const int row = reference::TrimReal(0, 255, 255.0 * K.weight(0));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(row * K.weight(0), row * K.weight(0), row * K.weight(0)));
    // At radius 1.2 the kernel reaches 3 pixels. Pixels 3 away along a row or column get light,
    // and so does (3, 3), 2 away in each direction. Pixels 4 away stay black.
    for (const auto& [x, y] : {std::pair{5, 2}, std::pair{8, 5}, std::pair{3, 3}})
        EXPECT_GT(image.pixelColor(x, y).red(), 0) << x << "," << y;
    for (const auto& [x, y] : {std::pair{5, 1}, std::pair{9, 5}, std::pair{1, 1}})
        EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
    // Pixels the same distance on either side of the centre must match, in both directions.
    EXPECT_EQ(image.pixelColor(3, 5), image.pixelColor(7, 5));
    EXPECT_EQ(image.pixelColor(5, 3), image.pixelColor(5, 7));
}

TEST(GBlur, RepeatsTheEdgesSoAnEvenPictureStaysEven)
{
    // A short and a long kernel, each over white and over an uneven colour.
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
            // Because the edges are repeated, the corners must equal the middle exactly, not just
            // nearly.
            for (const auto& [x, y] : {std::pair{0, 0}, std::pair{29, 0}, std::pair{0, 19}, std::pair{29, 19}})
                EXPECT_EQ(image.pixelColor(x, y), middle) << x << "," << y;
        }
    }
}

TEST(GBlur, StaysWithinOneOfThePixelByPixelBlur)
{
    struct Content {
        const char* name;
        std::function<QImage(int, int)> make;
        bool even = false;
    };
    const Content contents[] = {
        {"noise", [](int w, int h) { return noise(w, h, quint32(w * 1000 + h)); }},
        {"white", [](int w, int h) { return drawn(w, h, [](int, int, int) { return 255; }); }, true},
        {"even colour", [](int w, int h) { return drawn(w, h, [](int, int, int c) { return 90 + 55 * c; }); }, true},
        {"vertical edge", [](int w, int h) { return drawn(w, h, [w](int x, int, int) { return x < w / 2 ? 255 : 87; }); }},
        {"horizontal stripes", [](int w, int h) { return drawn(w, h, [](int, int y, int c) { return (y / 3) % 2 ? 255 : 60 * c; }); }},
        {"gradient", [](int w, int h) { return drawn(w, h, [w, h](int x, int y, int c) { return (x * 255 / w + y * 255 / h + 40 * c) % 256; }); }},
    };
    // Odd sizes, lines, a picture narrower than the kernel, and one large enough to be blurred in bands.
    const QSize sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}, {13, 7}, {64, 33}, {131, 45}, {301, 299}};
    // Radius 30 gives a kernel far wider than most of the pictures, so taps pile up on the edge
    // pixels.
    for (const double radius : {0.5, 1.2, 1.3, 6.0, 7.0, 30.0}) {
        for (const QSize size : sizes) {
            for (const Content& content : contents) {
                SCOPED_TRACE(QStringLiteral("radius %1, %2 x %3, %4")
                                 .arg(radius).arg(size.width()).arg(size.height()).arg(QLatin1StringView(content.name))
                                 .toStdString());
                QImage expected = content.make(size.width(), size.height());
                QImage blurred = expected;
                reference::GBlur(expected, radius);
                ASSERT_TRUE(GBlur(blurred, radius));
                // Fast and reference may differ by at most one in any byte.
                EXPECT_LE(largestDifference(blurred, expected), 1);
                if (content.even) {
                    EXPECT_EQ(blurred, expected) << "even areas come out exactly as before";
                }
            }
        }
    }
}

TEST(GBlur, RefusesPicturesThatAreNot24Bit)
{
    // A 32-bit picture with one black pixel, so any change to it would show.
    QImage image = picture(4, 4, Qt::white, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::black);
    const QImage before = image;
    QString error;
    // GBlur returns false and reports through the optional error pointer.
    EXPECT_FALSE(GBlur(image, 1.2, &error));
    EXPECT_EQ(error, "GBlur only works for 24-bit bitmaps");
    // A refused picture is left exactly as it was.
    EXPECT_EQ(image, before);
}

TEST(SPIEGELNH, MirrorsEveryRowLeftToRightAsA24BitPicture)
{
    // A 32-bit picture goes in and a 24-bit one is expected back with each row reversed. So (2,
    // 0), black before, ends up at (0, 0).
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
        // The mask is 32-bit while base and picture are 24-bit.
        QImage mask = picture(2, 1, QColor(c.mask, c.mask, c.mask), QImage::Format_RGB32);
        AMaskCombine(base, shown, mask);
        EXPECT_EQ(base.pixelColor(0, 0), c.expected);
        // Both pixels are checked, so the blend must reach past the first one.
        EXPECT_EQ(base.pixelColor(1, 0), c.expected);
    }
}

TEST(AMaskCombine, BlendsWherePicturesOfDifferentSizesOverlap)
{
    // Only the 2 x 2 area covered by all three pictures is blended. (2, 1) lies past the picture's
    // width and (1, 2) past the mask's height, so both stay black.
    QImage base = picture(4, 4, Qt::black);
    QImage shown = picture(2, 3, Qt::white);
    QImage mask = picture(3, 2, Qt::white);
    AMaskCombine(base, shown, mask);
    EXPECT_EQ(base.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(base.pixelColor(2, 1), QColor(Qt::black));
    EXPECT_EQ(base.pixelColor(1, 2), QColor(Qt::black));
}

TEST(AMaskCombine, GivesThePixelByPixelBlendForEveryMaskAndPictureByte)
{
    // Every pair of mask and picture byte, over a black base and over a grey one; 256 rows make the
    // picture large enough to be blended in bands.
    const QImage mask = drawn(256, 256, [](int x, int, int) { return x; });
    const QImage shown = drawn(256, 256, [](int, int y, int) { return y; });
    // Two starting bases: all zeros, and seeded noise so each pixel has its own grey level.
    for (const QImage& start : {drawn(256, 256, [](int, int, int) { return 0; }), noise(256, 256, 5)}) {
        QImage expected = start;
        reference::AMaskCombine(expected, shown, mask);
        QImage base = start;
        // Fresh copies go to the fast routine, so each start is compared with the reference on the
        // same inputs.
        QImage over = shown;
        QImage masking = mask;
        AMaskCombine(base, over, masking);
        // Exact equality here, with no tolerance as the blur has.
        EXPECT_EQ(base, expected);
    }
}

} // namespace
} // namespace duxo::views
