#include "image_tools.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

// The blur's and the blend's inner loops are built twice on x86-64 GCC: for processors with AVX2 and
// FMA and for the plain instruction set; the loader picks the one the processor runs.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define DUXO_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define DUXO_VECTOR_CLONES
#endif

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

// A band of rows [first, last).
struct Band {
    int first = 0;
    int last = 0;
};

// The rows [0, rows) cut into one band per core for a large picture, else one band.
std::vector<Band> bandsOf(int rows, qsizetype bytes)
{
    constexpr qsizetype kLarge = qsizetype(1) << 18;
    constexpr int kMostCores = 8;
    const int cores = bytes < kLarge ? 1 : std::clamp(int(std::thread::hardware_concurrency()), 1, kMostCores);
    const int count = std::clamp(rows, 1, cores);
    std::vector<Band> bands;
    for (int i = 0; i < count; ++i)
        bands.push_back({int(qint64(rows) * i / count), int(qint64(rows) * (i + 1) / count)});
    return bands;
}

// Runs `work` for every band (by its index), each on its own thread, the calling thread taking the
// first; a band whose thread cannot be started runs here too.
void inParallel(size_t bands, const std::function<void(size_t band)>& work)
{
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < bands; ++i) {
        try {
            helpers.emplace_back(work, i);
        } catch (const std::system_error&) {
            work(i);
        }
    }
    work(0);
    for (std::thread& helper : helpers)
        helper.join();
}

// Eight lanes of arithmetic at a time, in whatever vector unit the processor has.
using Floats = float __attribute__((vector_size(32)));
using Ints = std::int32_t __attribute__((vector_size(32)));
using Bytes = std::uint8_t __attribute__((vector_size(8)));
constexpr int kLanes = 8;
// The bytes worked on together: their sums stay in registers while all taps are added.
constexpr int kBlockVectors = 4;
constexpr int kBlock = kBlockVectors * kLanes;

constexpr int roundUpToBlock(int n)
{
    return (n + kBlock - 1) / kBlock * kBlock;
}

[[gnu::always_inline]] inline Floats loadFloats(const float* at)
{
    Floats v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// Each sum truncated as the exact sums are: clamped to 0..255, then cut toward zero.
[[gnu::always_inline]] inline Ints truncated(Floats sums, float nudge)
{
    Floats v = sums + nudge;
    v = v < 255.0f ? v : 255.0f;
    v = v > 0.0f ? v : 0.0f;
    return __builtin_convertvector(v, Ints);
}

// The kernel as both passes use it: it is symmetric, so each weight but the middle one is applied to
// the sum of the two values n places to either side.
//
// The weights are the kernel's single-precision ones, whose exact sum lies a hair above or below 1.
// On an even area the exact sum c × Σw then truncates to c, or to c − 1, always the same way, and
// each pass keeps that; the float sums carry a rounding error of up to (Size + 2) × 2⁻¹⁵ that could
// land on the other side of the whole number. `nudge` pushes them that far towards the exact sums'
// side, so even areas come out as before and any other byte differs by at most 1.
struct Taps {
    int size = 1;
    std::array<float, kMaxKernelSize + 1> weights{};
    float nudge = 0.0f;
};

Taps tapsOf(const TKernel& K)
{
    Taps taps;
    taps.size = K.Size;
    double sum = 0.0;
    for (int n = -K.Size; n <= K.Size; ++n)
        sum += K.weight(n);
    for (int n = 0; n <= K.Size; ++n)
        taps.weights[size_t(n)] = K.weight(n);
    const float error = float(K.Size + 2) / 32768.0f;
    taps.nudge = sum >= 1.0 ? error : -error;
    return taps;
}

// Sums of one block: the middle weight times the values at `at(0)`, each other weight n times the sum
// of the values at `at(−n)` and `at(n)`.
// Inlined, so that it is built for each instruction set of its callers.
template <typename At>
[[gnu::always_inline]] inline void sumBlock(At at, const Taps& taps, Floats (&sums)[kBlockVectors])
{
    const float* middle = at(0);
    for (int k = 0; k < kBlockVectors; ++k)
        sums[k] = taps.weights[0] * loadFloats(middle + k * kLanes);
    for (int n = 1; n <= taps.size; ++n) {
        const float w = taps.weights[size_t(n)];
        const float* before = at(-n);
        const float* after = at(n);
        for (int k = 0; k < kBlockVectors; ++k)
            sums[k] += w * (loadFloats(before + k * kLanes) + loadFloats(after + k * kLanes));
    }
}

// The horizontal pass over one row of `width` pixels into `out` (whole blocks of truncated sums):
// `line` (room for roundUpToBlock(3 × width) + 6 × size floats) takes the row with the end pixels
// repeated beyond the ends.
DUXO_VECTOR_CLONES
void blurAcross(const std::uint8_t* row, int width, const Taps& taps, float* line, float* out)
{
    const int count = kBytesPerPixel * width;
    const int reach = kBytesPerPixel * taps.size;
    float* middle = line + reach;
    for (int i = 0; i < count; ++i)
        middle[i] = row[i];
    for (int i = -reach; i < 0; ++i)
        middle[i] = row[(i % kBytesPerPixel + kBytesPerPixel) % kBytesPerPixel];
    for (int i = count; i < count + reach; ++i)
        middle[i] = row[count - kBytesPerPixel + (i - count) % kBytesPerPixel];

    for (int start = 0; start < count; start += kBlock) {
        Floats sums[kBlockVectors];
        const float* centre = middle + start;
        sumBlock([centre](int n) { return centre + kBytesPerPixel * n; }, taps, sums);
        for (int k = 0; k < kBlockVectors; ++k) {
            const Floats whole = __builtin_convertvector(truncated(sums[k], taps.nudge), Floats);
            std::memcpy(out + start + k * kLanes, &whole, sizeof whole);
        }
    }
}

// The vertical pass for one output row of `count` bytes from the rows `rows[0 … 2 × size]` of the first
// pass (each readable to a whole block), the output row's in the middle.
DUXO_VECTOR_CLONES
void blurDown(const float* const* rows, int count, const Taps& taps, std::uint8_t* out)
{
    using Shorts = std::int16_t __attribute__((vector_size(16)));
    for (int start = 0; start < count; start += kBlock) {
        Floats sums[kBlockVectors];
        sumBlock([rows, start, &taps](int n) { return rows[taps.size + n] + start; }, taps, sums);
        std::uint8_t bytes[kBlock];
        for (int k = 0; k < kBlockVectors; ++k) {
            const Bytes b = __builtin_convertvector(__builtin_convertvector(truncated(sums[k], taps.nudge), Shorts), Bytes);
            std::memcpy(bytes + k * kLanes, &b, sizeof b);
        }
        // The picture's row ends where it ends: the last block may be cut.
        if (start + kBlock <= count)
            std::memcpy(out + start, bytes, kBlock);
        else
            std::memcpy(out + start, bytes, size_t(count - start));
    }
}

// A base row that is black throughout takes m/255 of the picture where m > 1, rounded to the nearest
// integer: (t + t/256) / 256 with t = m × picture + 128 is that, exactly, for all bytes (x/255 is never
// half-way between two integers).
DUXO_VECTOR_CLONES
void blendOverBlack(std::uint8_t* __restrict base, const std::uint8_t* __restrict over,
                    const std::uint8_t* __restrict mask, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::uint16_t t = std::uint16_t(mask[i] * over[i] + 128);
        const std::uint8_t shown = std::uint8_t((t + (t >> 8)) >> 8);
        base[i] = mask[i] > 1 ? shown : 0;
    }
}

// Any other base row, pixel by pixel: with g the sum of the pixel's three bytes (three times its grey
// level) the byte becomes (g × (255 − m) + 3 × m × picture) / 765, rounded to the nearest integer
// (never half-way, 765 being odd).
void blendOverGrey(std::uint8_t* base, const std::uint8_t* over, const std::uint8_t* mask, int width)
{
    for (int x = 0; x < width; ++x) {
        std::uint8_t* pixel = base + kBytesPerPixel * x;
        const int grey3 = pixel[0] + pixel[1] + pixel[2];
        for (int c = 0; c < kBytesPerPixel; ++c) {
            const int i = kBytesPerPixel * x + c;
            const int m = mask[i];
            if (m <= 1)
                continue;
            const int sum = grey3 * (255 - m) + 3 * m * over[i];
            pixel[c] = std::uint8_t((2 * sum + 765) / 1530);
        }
    }
}

bool isBlack(const std::uint8_t* row, int count)
{
    std::uint8_t any = 0;
    for (int i = 0; i < count; ++i)
        any |= row[i];
    return any == 0;
}

} // namespace

namespace internal {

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

} // namespace internal

bool GBlur(QImage& theBitmap, double radius, QString* error)
{
    if (!is24Bit(theBitmap)) {
        if (error)
            *error = QStringLiteral("GBlur only works for 24-bit bitmaps");
        return false;
    }
    const int width = theBitmap.width();
    const int height = theBitmap.height();
    if (width == 0 || height == 0)
        return true;
    TKernel K;
    MakeGaussianKernel(K, radius, 255.0, 1.0);
    const Taps taps = tapsOf(K);
    const int count = kBytesPerPixel * width;
    const int pitch = roundUpToBlock(count);
    // Detached here, before the bands share it.
    std::uint8_t* const picture = theBitmap.bits();
    const qsizetype stride = theBitmap.bytesPerLine();
    const std::vector<Band> bands = bandsOf(height, qsizetype(count) * height);

    // A band writes its rows while its neighbours still read the rows on their side of the border: those
    // are kept as they were.
    std::vector<QByteArray> borders;
    for (size_t i = 1; i < bands.size(); ++i) {
        const int first = std::max(0, bands[i].first - taps.size);
        const int last = std::min(height, bands[i].first + taps.size);
        QByteArray rows(qsizetype(last - first) * count, Qt::Uninitialized);
        for (int y = first; y < last; ++y)
            std::memcpy(rows.data() + qsizetype(y - first) * count, picture + y * stride, size_t(count));
        borders.push_back(rows);
    }
    const auto sourceRow = [&](size_t index, int y) -> const std::uint8_t* {
        const Band& band = bands[index];
        if (y >= band.first && y < band.last)
            return picture + y * stride;
        const size_t border = y < band.first ? index - 1 : index;
        const int first = std::max(0, bands[border + 1].first - taps.size);
        return reinterpret_cast<const std::uint8_t*>(borders[border].constData()) + qsizetype(y - first) * count;
    };

    inParallel(bands.size(), [&](size_t index) {
        const Band& band = bands[index];
        // The rows of the first pass that the second needs at one time: 2 × size + 1 in turn.
        const int kept = 2 * taps.size + 1;
        std::vector<float> ring(size_t(kept) * size_t(pitch));
        const auto across = [&](int y) { return ring.data() + size_t(y % kept) * size_t(pitch); };
        std::vector<float> line(size_t(pitch + 2 * kBytesPerPixel * taps.size));
        std::vector<const float*> rows(static_cast<size_t>(kept));
        int done = std::max(0, band.first - taps.size) - 1;
        for (int y = band.first; y < band.last; ++y) {
            for (; done < std::min(height - 1, y + taps.size); ++done)
                blurAcross(sourceRow(index, done + 1), width, taps, line.data(), across(done + 1));
            for (int n = -taps.size; n <= taps.size; ++n)
                rows[size_t(n + taps.size)] = across(std::clamp(y + n, 0, height - 1));
            blurDown(rows.data(), count, taps, picture + y * stride);
        }
    });
    return true;
}

void AMaskCombine(QImage& base, QImage& picture, QImage& BMPMaske)
{
    for (QImage* image : {&base, &picture, &BMPMaske})
        make24Bit(*image);
    const int width = std::min({base.width(), picture.width(), BMPMaske.width()});
    const int height = std::min({base.height(), picture.height(), BMPMaske.height()});
    if (width <= 0 || height <= 0)
        return;
    const int count = kBytesPerPixel * width;
    // Detached here, before the bands share it.
    std::uint8_t* const b = base.bits();
    const std::uint8_t* const over = picture.constBits();
    const std::uint8_t* const mask = BMPMaske.constBits();
    const std::vector<Band> bands = bandsOf(height, qsizetype(count) * height);
    inParallel(bands.size(), [&](size_t index) {
        for (int y = bands[index].first; y < bands[index].last; ++y) {
            std::uint8_t* row = b + y * base.bytesPerLine();
            const std::uint8_t* overRow = over + y * picture.bytesPerLine();
            const std::uint8_t* maskRow = mask + y * BMPMaske.bytesPerLine();
            if (isBlack(row, count))
                blendOverBlack(row, overRow, maskRow, count);
            else
                blendOverGrey(row, overRow, maskRow, width);
        }
    });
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
