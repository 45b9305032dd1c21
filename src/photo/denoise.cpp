/*
 * Turns a traced picture's radiance into a displayable one. denoise divides out the albedo and
 * computes a per-pixel depth slope. It then runs levels passes of a 5×5 à-trous filter whose tap
 * spacing doubles each pass; each pass first blurs the carried variance, then weights taps by
 * normal, depth and luminance tests. Finally it multiplies the albedo back in. autoExposure picks
 * a scale from the log-average luminance, and toImage applies it with a film curve and sRGB
 * encoding. parallelRows splits both per-pass loops over threads and returns only after all rows
 * are done.
 */
#include "denoise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>

namespace duxo::photo {

namespace {

// B3-spline weights summing to 1; each tap uses the product of two, so the 25 weights of a full
// 5×5 window also sum to 1.
constexpr float kKernel[5] = {1.0f / 16.0f, 1.0f / 4.0f, 3.0f / 8.0f, 1.0f / 4.0f, 1.0f / 16.0f};
constexpr float kPhiDepth = 1.0f;
constexpr float kPhiLuminance = 4.0f;
// kDistance[|i|][|j|] is the length of the tap offset (i, j) in units of the step; e.g. [1][2] =
// √5 ≈ 2.236.
const float kDistance[3][3] = {{0.0f, 1.0f, 2.0f}, {1.0f, 1.41421356f, 2.23606798f}, {2.0f, 2.23606798f, 2.82842712f}};

// The normal test raised to the 128th power by squaring: exact enough, and far cheaper than pow.
float normalWeight(float cosine)
{
    // Normals facing apart (negative cosine) give weight 0, and such taps are skipped by the
    // filter.
    float w = std::max(0.0f, cosine);
    // Seven squarings give w^128: a cosine of 0.99 yields about 0.28.
    for (int i = 0; i < 7; ++i)
        w *= w;
    return w;
}

// e^-x for x >= 0 to a few parts in a thousand (Schraudolph's trick refined by a square): the weights
// need no more, and the filter evaluates two of them for each of its taps.
float fastExpNeg(float x)
{
    // Large arguments return 0 before the float is turned into an integer.
    if (x > 40.0f)
        return 0.0f;
    const float half = -0.5f * x;
    union {
        float f;
        std::int32_t i;
    } v;
    v.i = std::int32_t(12102203.0f * half + 1064866805.0f);
    return v.f * v.f;
}

// Runs rows(first, end) over the rows on the processors.
template <typename Rows>
void parallelRows(int height, const Rows& rows)
{
    // A hardware count of 0 (unknown) becomes 1 thread, and the count is capped at 16.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 16);
    // Pictures under 64 rows, or a single thread, run on the calling thread.
    if (threads == 1 || height < 64) {
        rows(0, height);
        return;
    }
    std::vector<std::thread> workers;
    // Rounded-up chunk: 100 rows on 8 threads give chunks of 13, and the last thread covers rows
    // 91 to 100. With 65 rows on 16 threads the chunk is 5, so threads 13 to 15 get empty ranges.
    const int chunk = (height + threads - 1) / threads;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back([&, t] { rows(std::min(height, t * chunk), std::min(height, (t + 1) * chunk)); });
    // The calling thread takes the first chunk itself.
    rows(0, std::min(height, chunk));
    // The workers capture rows and height by reference, so all are joined before returning.
    for (std::thread& w : workers)
        w.join();
}

// Where a channel of the albedo is too dark to divide by, that channel is filtered as it is.
Vec3 divisor(const Vec3& albedo)
{
    // A channel at or below 0.02 divides by 1, so light keeps the radiance there and multiplying
    // by the same divisor later restores it exactly.
    const auto one = [](float a) { return a > 0.02f ? a : 1.0f; };
    return {one(albedo.x), one(albedo.y), one(albedo.z)};
}

} // namespace

std::vector<Vec3> denoise(int width, int height, const std::vector<Vec3>& radiance, const Guides& guides, int levels)
{
    const std::size_t n = std::size_t(width) * std::size_t(height);
    // Any guide whose size differs from width × height returns the radiance unchanged.
    if (radiance.size() != n || guides.albedo.size() != n || guides.normal.size() != n || guides.depth.size() != n
        || guides.variance.size() != n)
        return radiance;
    const auto at = [width](int x, int y) { return std::size_t(y) * std::size_t(width) + std::size_t(x); };

    std::vector<Vec3> albedo(n), light(n);
    std::vector<float> variance(n);
    for (std::size_t i = 0; i < n; ++i) {
        albedo[i] = divisor(guides.albedo[i]);
        light[i] = radiance[i] / albedo[i];
        // Dividing radiance by a scales its variance by 1/a². The divisor's luminance is floored
        // at 0.02 so that a dark pixel cannot blow its variance up.
        const float a = std::max(luminance(albedo[i]), 0.02f);
        variance[i] = guides.variance[i] / (a * a);
    }
    // The depth's slope per pixel, so that a slanted floor counts as one surface.
    std::vector<float> slope(n);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float z = guides.depth[at(x, y)];
            // Takes the smaller of the forward and backward differences, so a depth edge on one
            // side does not inflate the slope. At the picture's border the missing neighbour is
            // the pixel itself, so the slope along that axis is 0.
            const float dx = std::min(std::abs(guides.depth[at(std::min(x + 1, width - 1), y)] - z),
                                      std::abs(z - guides.depth[at(std::max(x - 1, 0), y)]));
            const float dy = std::min(std::abs(guides.depth[at(x, std::min(y + 1, height - 1))] - z),
                                      std::abs(z - guides.depth[at(x, std::max(y - 1, 0))]));
            slope[at(x, y)] = std::max(dx, dy);
        }
    }

    std::vector<Vec3> nextLight(n);
    std::vector<float> nextVariance(n), blurred(n), lum(n);
    for (int level = 0; level < levels; ++level) {
        // Taps are step pixels apart: 1, 2, 4, and so on. With 6 levels the last pass uses step 32
        // and reaches ±64 pixels.
        const int step = 1 << level;
        // The luminance test uses the variance blurred a little: one pixel's estimate is noisy itself.
        for (std::size_t i = 0; i < n; ++i)
            lum[i] = luminance(light[i]);
        // A 3×3 blur with weights 1/4, 1/8 and 1/16. It is renormalised by the in-bounds weights,
        // e.g. a corner pixel sums 0.25 + 0.125 + 0.125 + 0.0625 = 0.5625.
        parallelRows(height, [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            for (int x = 0; x < width; ++x) {
                float sum = 0.0f, weight = 0.0f;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int qx = x + dx, qy = y + dy;
                        if (qx < 0 || qy < 0 || qx >= width || qy >= height)
                            continue;
                        const float k = (dx == 0 ? 0.5f : 0.25f) * (dy == 0 ? 0.5f : 0.25f);
                        sum += k * variance[at(qx, qy)];
                        weight += k;
                    }
                }
                blurred[at(x, y)] = sum / weight;
            }
        }
        });
        parallelRows(height, [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t p = at(x, y);
                const Vec3& np = guides.normal[p];
                const float zp = guides.depth[p];
                const float lp = lum[p];
                // Four standard deviations of the blurred variance; the epsilon keeps the division
                // defined where the variance is 0.
                const float sigmaL = kPhiLuminance * std::sqrt(std::max(blurred[p], 0.0f)) + 1e-6f;
                Vec3 sum;
                float weights = 0.0f, varianceSum = 0.0f;
                for (int j = -2; j <= 2; ++j) {
                    const int qy = y + j * step;
                    if (qy < 0 || qy >= height)
                        continue;
                    for (int i = -2; i <= 2; ++i) {
                        const int qx = x + i * step;
                        if (qx < 0 || qx >= width)
                            continue;
                        const std::size_t q = at(qx, qy);
                        const float h = kKernel[i + 2] * kKernel[j + 2];
                        float w = h;
                        // The centre tap keeps only its kernel weight and is always in bounds, so
                        // weights stays above 0 for the divisions below.
                        if (q != p) {
                            const float wn = normalWeight(dot(np, guides.normal[q]));
                            if (wn <= 0.0f)
                                continue;
                            const float distance = kDistance[std::abs(i)][std::abs(j)] * float(step);
                            // The depth tolerance grows with the slope, the tap distance and 0.1%
                            // of the depth. E.g. slope 0.5 at step 4 on tap (1, 0) allows about 2
                            // plus zp/1000.
                            w *= wn * fastExpNeg(std::abs(zp - guides.depth[q]) / (kPhiDepth * slope[p] * distance + 1e-3f * zp + 1e-6f)
                                                 + std::abs(lp - lum[q]) / sigmaL);
                        }
                        sum += light[q] * w;
                        weights += w;
                        // Variance of a weighted mean: the sum of w² times variance, divided by
                        // the squared weight sum below.
                        varianceSum += w * w * variance[q];
                    }
                }
                nextLight[p] = sum / weights;
                nextVariance[p] = varianceSum / (weights * weights);
            }
        }
        });
        // Swapping makes this pass's output the next pass's input while reusing both buffers.
        light.swap(nextLight);
        variance.swap(nextVariance);
    }
    std::vector<Vec3> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = light[i] * albedo[i];
    return out;
}

float autoExposure(const std::vector<Vec3>& radiance)
{
    double sum = 0.0;
    std::size_t count = 0;
    for (const Vec3& c : radiance) {
        const float l = luminance(c);
        if (!std::isfinite(l))
            continue;
        // The 1e-4 keeps black pixels from giving log 0; non-finite luminances are left out of
        // both sum and count.
        sum += std::log(1e-4 + double(l));
        ++count;
    }
    if (count == 0)
        return 1.0f;
    const double mean = std::exp(sum / double(count));
    // Scales the geometric mean to 0.18, e.g. a mean of 0.09 gives 2, kept within 1e-3 to 1e6.
    return float(std::clamp(0.18 / std::max(mean, 1e-6), 1e-3, 1e6));
}

QImage toImage(int width, int height, const std::vector<Vec3>& radiance, float exposure)
{
    QImage image(width, height, QImage::Format_RGB32);
    // On a size mismatch the image of the requested size is returned without its pixels being
    // written.
    if (radiance.size() != std::size_t(width) * std::size_t(height))
        return image;
    // Narkowicz's fit of the ACES film curve, then the sRGB transfer function.
    const auto film = [](float x) {
        x = std::max(0.0f, x);
        // E.g. x = 1 gives 2.54 / 3.16 ≈ 0.80 before gamma.
        const float y = (x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f);
        const float c = std::clamp(y, 0.0f, 1.0f);
        const float s = c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
        return int(std::lround(s * 255.0f));
    };
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Vec3 c = radiance[std::size_t(y) * std::size_t(width) + std::size_t(x)] * exposure;
            // The exposure scales each channel before the curve.
            row[x] = qRgb(film(c.x), film(c.y), film(c.z));
        }
    }
    return image;
}

} // namespace duxo::photo
