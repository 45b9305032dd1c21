// The denoiser takes the noise away and leaves what the guides show: texture detail and edges.
#include "photo/denoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace duxo::photo;

namespace {

// Two walls side by side, the right one farther and darker, both papered with a one-pixel checker
// pattern of dark and light; the picture carries noise of known variance on the light.
struct Fixture {
    static constexpr int width = 64, height = 48;
    std::vector<Vec3> clean, noisy;
    Guides guides;

    explicit Fixture(float relativeNoise)
    {
        std::mt19937 random(5);
        std::normal_distribution<float> gauss(0.0f, 1.0f);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool right = x >= width / 2;
                const float light = right ? 0.3f : 1.0f;
                const Vec3 albedo = (x + y) % 2 ? Vec3(0.8f, 0.7f, 0.6f) : Vec3(0.15f, 0.2f, 0.25f);
                const float sigma = relativeNoise * light;
                clean.push_back(albedo * light);
                noisy.push_back(albedo * std::max(0.0f, light + sigma * gauss(random)));
                guides.albedo.push_back(albedo);
                guides.normal.push_back(right ? Vec3(0, 0, 1) : normalize(Vec3(0.3f, 0, 1)));
                guides.depth.push_back(right ? 200.0f : 100.0f + 0.1f * float(x));
                guides.variance.push_back(sigma * sigma * luminance(albedo) * luminance(albedo));
            }
        }
    }
};

float relativeError(const Vec3& got, const Vec3& want)
{
    return std::abs(luminance(got) - luminance(want)) / luminance(want);
}

float rmse(const std::vector<Vec3>& got, const std::vector<Vec3>& want)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const float e = relativeError(got[i], want[i]);
        sum += double(e) * e;
    }
    return float(std::sqrt(sum / double(got.size())));
}

} // namespace

TEST(PhotoDenoise, removesNoiseButKeepsTextureDetailAndEdges)
{
    const Fixture f(0.3f);
    const std::vector<Vec3> out = denoise(f.width, f.height, f.noisy, f.guides);
    ASSERT_EQ(out.size(), f.clean.size());
    EXPECT_LT(rmse(out, f.clean), rmse(f.noisy, f.clean) / 4.0f);

    // Every pixel of the checker keeps its own colour: a blur would pull light and dark together.
    float worst = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i)
        worst = std::max(worst, relativeError(out[i], f.clean[i]));
    EXPECT_LT(worst, 0.25f);
    // The columns at the edge keep their wall's light: nothing of the bright wall bleeds over.
    for (int y = 4; y < f.height - 4; ++y) {
        for (const int x : {f.width / 2 - 1, f.width / 2}) {
            const std::size_t i = std::size_t(y * f.width + x);
            EXPECT_LT(relativeError(out[i], f.clean[i]), 0.25f) << x << "," << y;
        }
    }
}

TEST(PhotoDenoise, leavesACleanPictureAsItIs)
{
    const Fixture f(0.0f);
    const std::vector<Vec3> out = denoise(f.width, f.height, f.clean, f.guides);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_LT(relativeError(out[i], f.clean[i]), 1e-4f) << i;
}
