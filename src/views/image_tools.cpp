#include "image_tools.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace duxo::views {

using namespace internal;

namespace {

constexpr int kBytesPerPixel = 3;

bool is24Bit(const QImage& image)
{
    return image.format() == QImage::Format_RGB888 || image.format() == QImage::Format_BGR888;
}

// One byte order for all pictures that are blended byte by byte.
void make24Bit(QImage& image)
{
    if (!image.isNull() && image.format() != QImage::Format_RGB888)
        image.convertTo(QImage::Format_RGB888);
}

} // namespace

namespace internal {

int TrimInt(int Lower, int Upper, int x)
{
    return std::clamp(x, Lower, Upper);
}

int TrimReal(int Lower, int Upper, double x)
{
    if (x >= Upper)
        return Upper;
    if (x >= Lower)
        return int(x);
    return Lower;
}

void MakeGaussianKernel(TKernel& K, double radius, double MaxData, double DataGranularity)
{
    const auto normalise = [&K](int size) {
        double sum = 0.0;
        for (int n = -size; n <= size; ++n)
            sum += K.weight(n);
        for (int n = -size; n <= size; ++n) {
            float& w = K.Weights[size_t(n + kMaxKernelSize)];
            w = float(w / sum);
        }
    };
    for (int n = -kMaxKernelSize; n <= kMaxKernelSize; ++n) {
        const double t = n / radius;
        K.Weights[size_t(n + kMaxKernelSize)] = float(std::exp(-t * t / 2.0));
    }
    normalise(kMaxKernelSize);

    // Drop the tails whose weight together stays below half a step of the value range.
    const double negligible = DataGranularity / (2.0 * MaxData);
    double dropped = 0.0;
    K.Size = kMaxKernelSize;
    while (dropped < negligible && K.Size > 1) {
        dropped += 2.0 * K.weight(K.Size);
        --K.Size;
    }
    normalise(K.Size);
}

void BlurRow(unsigned char* theRow, int high, const TKernel& K, unsigned char* P)
{
    // Pixel j of the output from the pixels `source`(j − n) for n = −Size … Size.
    const auto blur = [&](int j, auto source) {
        double sum[kBytesPerPixel] = {};
        for (int n = -K.Size; n <= K.Size; ++n) {
            const double w = K.weight(n);
            const unsigned char* pixel = theRow + kBytesPerPixel * source(j - n);
            for (int c = 0; c < kBytesPerPixel; ++c)
                sum[c] += w * pixel[c];
        }
        for (int c = 0; c < kBytesPerPixel; ++c)
            P[kBytesPerPixel * j + c] = static_cast<unsigned char>(TrimReal(0, 255, sum[c]));
    };
    const auto repeatingEnds = [high](int i) { return TrimInt(0, high, i); };
    const auto inside = [](int i) { return i; };
    // Only the kernel's reach at either end needs the end pixels repeated.
    const int firstInside = std::min(K.Size, high + 1);
    const int lastInside = std::max(high - K.Size, firstInside - 1);
    for (int j = 0; j < firstInside; ++j)
        blur(j, repeatingEnds);
    for (int j = firstInside; j <= lastInside; ++j)
        blur(j, inside);
    for (int j = lastInside + 1; j <= high; ++j)
        blur(j, repeatingEnds);
    std::memcpy(theRow, P, size_t(kBytesPerPixel) * size_t(high + 1));
}

} // namespace internal

bool GBlur(QImage& theBitmap, double radius, QString* error)
{
    if (!is24Bit(theBitmap)) {
        if (error)
            *error = QStringLiteral("GBlur only works for 24-bit bitmaps");
        return false;
    }
    TKernel K;
    MakeGaussianKernel(K, radius, 255.0, 1.0);
    const int width = theBitmap.width();
    const int height = theBitmap.height();
    std::vector<unsigned char> scratch(size_t(kBytesPerPixel) * size_t(std::max(width, height)));

    for (int y = 0; y < height; ++y)
        BlurRow(theBitmap.scanLine(y), width - 1, K, scratch.data());

    std::vector<unsigned char*> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = theBitmap.scanLine(y);
    std::vector<unsigned char> column(size_t(kBytesPerPixel) * size_t(height));
    for (int x = 0; x < width; ++x) {
        const size_t at = size_t(kBytesPerPixel) * size_t(x);
        for (int y = 0; y < height; ++y)
            std::memcpy(&column[size_t(kBytesPerPixel * y)], rows[size_t(y)] + at, kBytesPerPixel);
        BlurRow(column.data(), height - 1, K, scratch.data());
        for (int y = 0; y < height; ++y)
            std::memcpy(rows[size_t(y)] + at, &column[size_t(kBytesPerPixel * y)], kBytesPerPixel);
    }
    return true;
}

void AMaskCombine(QImage& base, QImage& picture, QImage& BMPMaske)
{
    for (QImage* image : {&base, &picture, &BMPMaske})
        make24Bit(*image);
    const int width = std::min({base.width(), picture.width(), BMPMaske.width()});
    const int height = std::min({base.height(), picture.height(), BMPMaske.height()});
    for (int y = 0; y < height; ++y) {
        unsigned char* b = base.scanLine(y);
        const unsigned char* over = picture.constScanLine(y);
        const unsigned char* mask = BMPMaske.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = b + kBytesPerPixel * x;
            // Read before any byte of the pixel changes, so that a black base stays a black base.
            const double grey = (pixel[0] + pixel[1] + pixel[2]) / 3.0;
            for (int c = 0; c < kBytesPerPixel; ++c) {
                const int i = kBytesPerPixel * x + c;
                if (mask[i] <= 1)
                    continue;
                const double m = mask[i] / 255.0;
                pixel[c] = static_cast<unsigned char>(std::nearbyint(grey * (1.0 - m) + m * over[i]));
            }
        }
    }
}

void SPIEGELNH(QImage& Bitmap)
{
    make24Bit(Bitmap);
    const int width = Bitmap.width();
    std::vector<unsigned char> buffer(size_t(kBytesPerPixel) * size_t(width));
    for (int y = 0; y < Bitmap.height(); ++y) {
        unsigned char* row = Bitmap.scanLine(y);
        std::memcpy(buffer.data(), row, buffer.size());
        for (int i = 0; i < width; ++i)
            std::memcpy(row + kBytesPerPixel * i, &buffer[size_t(kBytesPerPixel * (width - 1 - i))], kBytesPerPixel);
    }
}

} // namespace duxo::views
