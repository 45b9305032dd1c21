// Known answers of the light transport: what a surface must return under light whose amount is known.
#include "photo/tracer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace duxo::photo;

namespace {

Vec3 meanOf(const std::vector<Vec3>& pixels)
{
    double sum[3] = {0, 0, 0};
    for (const Vec3& p : pixels) {
        for (int i = 0; i < 3; ++i)
            sum[i] += p[i];
    }
    const double n = double(pixels.size());
    return {float(sum[0] / n), float(sum[1] / n), float(sum[2] / n)};
}

void expectNear(const Vec3& got, const Vec3& want, float relative)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], relative * std::max(want[i], 1e-3f)) << "channel " << i;
}

int diffuse(PhotoScene& s, float albedo)
{
    SurfaceMaterial m;
    m.colour = Vec3(albedo);
    return s.addMaterial(m);
}

// A square of side `size` centred on `centre`, facing `normal` (one of the axes).
void square(PhotoScene& s, int material, const Vec3& centre, float size, const Vec3& normal)
{
    const Vec3 a = std::abs(normal.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 b = cross(normal, a);
    const float h = size / 2;
    s.addQuad(material, centre - a * h - b * h, centre + a * h - b * h, centre + a * h + b * h, centre - a * h + b * h);
    // addQuad winds a, b, c, d counter-clockwise seen from a × b: turn it when that is not `normal`.
    const auto& tri = s.triangles.back();
    const Vec3 face = cross(s.positions[tri[1]] - s.positions[tri[0]], s.positions[tri[2]] - s.positions[tri[0]]);
    if (dot(face, normal) < 0) {
        for (std::size_t k = s.triangles.size() - 2; k < s.triangles.size(); ++k)
            std::swap(s.triangles[k][1], s.triangles[k][2]);
    }
}

void lookAt(PhotoScene& s, const Vec3& from, const Vec3& to, float fovY, const Vec3& up = {0, 1, 0})
{
    s.camera.position = from;
    s.camera.direction = normalize(to - from);
    s.camera.up = up;
    s.camera.fovY = fovY;
}

std::vector<Vec3> renderMean(PhotoScene scene, int samples, int size = 16)
{
    Tracer tracer(std::move(scene));
    EXPECT_TRUE(tracer.error().isEmpty()) << tracer.error().toStdString();
    RenderSettings settings;
    settings.width = settings.height = size;
    settings.samples = samples;
    settings.maxDepth = 64;
    tracer.render(settings);
    return tracer.radiance();
}

} // namespace

// A diffuse surface inside uniform light returns its albedo of that light, whatever its shape.
TEST(PhotoTracer, whiteFurnaceReturnsTheLightTimesTheAlbedo)
{
    for (const float albedo : {1.0f, 0.8f, 0.5f, 0.2f}) {
        for (const bool sphere : {false, true}) {
            SCOPED_TRACE(testing::Message() << "albedo " << albedo << (sphere ? " sphere" : " square"));
            PhotoScene s;
            s.environment = Vec3(0.7f, 0.7f, 0.7f);
            const int m = diffuse(s, albedo);
            if (sphere)
                s.addSphere(m, {0, 0, 0}, 1.0f, 96, 48);
            else
                square(s, m, {0, 0, 0}, 4.0f, {0, 0, 1});
            lookAt(s, {0, 0, 5}, {0, 0, 0}, 6.0f);
            expectNear(meanOf(renderMean(std::move(s), 64)), s.environment * albedo, 0.01f);
        }
    }
}

// Under a light of known irradiance E a diffuse plane of albedo ρ has the radiance ρ·E/π: from the sun's
// disc straight above, and from a small square lamp 100 units above (E = L·A/d²).
TEST(PhotoTracer, diffusePlaneUnderKnownIrradiance)
{
    const float albedo = 0.6f;
    {
        PhotoScene s;
        square(s, diffuse(s, albedo), {0, 0, 0}, 1000.0f, {0, 1, 0});
        s.sun.enabled = true;
        s.sun.towards = {0, 1, 0};
        s.sun.irradiance = Vec3(3.0f, 2.0f, 1.0f);
        lookAt(s, {0, 50, 0}, {0, 0, 0}, 2.0f, {0, 0, -1});
        expectNear(meanOf(renderMean(std::move(s), 16)), s.sun.irradiance * (albedo / kPi), 0.01f);
    }
    {
        PhotoScene s;
        square(s, diffuse(s, albedo), {0, 0, 0}, 1000.0f, {0, 1, 0});
        SurfaceMaterial lamp;
        lamp.kind = SurfaceKind::Emitter;
        lamp.emission = Vec3(20000.0f);
        square(s, s.addMaterial(lamp), {0, 100, 0}, 2.0f, {0, -1, 0});
        lookAt(s, {0, 50, 0}, {0, 0, 0}, 1.0f, {0, 0, -1});
        const float irradiance = 20000.0f * 4.0f / (100.0f * 100.0f);
        expectNear(meanOf(renderMean(std::move(s), 64)), Vec3(irradiance * albedo / kPi), 0.01f);
    }
}

// A perfect mirror shows what it faces; thin glass shows what lies behind it, less what its two faces
// reflect (2R / (1 + R) with R = 4 % at normal incidence), and lets a lamp light a floor beneath it.
TEST(PhotoTracer, mirrorAndGlass)
{
    const Vec3 light(0.2f, 0.5f, 0.9f);
    SurfaceMaterial lamp;
    lamp.kind = SurfaceKind::Emitter;
    lamp.emission = light;
    {
        PhotoScene s;
        SurfaceMaterial mirror;
        mirror.kind = SurfaceKind::Metal;
        mirror.colour = Vec3(1.0f);
        mirror.roughness = 0.0f;
        square(s, s.addMaterial(mirror), {0, 0, 0}, 10.0f, {0, 1, 0});
        square(s, s.addMaterial(lamp), {0, 5, -5}, 20.0f, normalize(Vec3(0, -1, 1)));
        // Looking down at 45° from the other side, the reflection rises towards the lamp.
        lookAt(s, {0, 5, 5}, {0, 0, 0}, 4.0f);
        expectNear(meanOf(renderMean(std::move(s), 4)), light, 0.001f);
    }
    {
        PhotoScene s;
        SurfaceMaterial glass;
        glass.kind = SurfaceKind::Glass;
        glass.colour = Vec3(1.0f);
        square(s, s.addMaterial(glass), {0, 0, 0}, 10.0f, {0, 0, 1});
        square(s, s.addMaterial(lamp), {0, 0, -5}, 40.0f, {0, 0, 1});
        lookAt(s, {0, 0, 5}, {0, 0, 0}, 4.0f);
        const float r = 0.04f, through = 1.0f - 2.0f * r / (1.0f + r);
        expectNear(meanOf(renderMean(std::move(s), 256)), light * through, 0.02f);
    }
    {
        // The same lamp as in the plane test, now behind a sheet of glass halfway down.
        PhotoScene s;
        square(s, diffuse(s, 0.6f), {0, 0, 0}, 1000.0f, {0, 1, 0});
        SurfaceMaterial glass;
        glass.kind = SurfaceKind::Glass;
        glass.colour = Vec3(1.0f);
        square(s, s.addMaterial(glass), {0, 70, 0}, 50.0f, {0, 1, 0});
        SurfaceMaterial bright = lamp;
        bright.emission = Vec3(20000.0f);
        square(s, s.addMaterial(bright), {0, 100, 0}, 2.0f, {0, -1, 0});
        lookAt(s, {0, 50, 0}, {0, 0, 0}, 1.0f, {0, 0, -1});
        const float r = 0.04f, through = 1.0f - 2.0f * r / (1.0f + r);
        const float lit = 20000.0f * 4.0f / 10000.0f * 0.6f / kPi;
        expectNear(meanOf(renderMean(std::move(s), 64)), Vec3(lit * through), 0.02f);
    }
}

TEST(PhotoTracer, theSameSeedGivesTheSamePicture)
{
    const auto scene = [] {
        PhotoScene s;
        square(s, diffuse(s, 0.7f), {0, 0, 0}, 10.0f, {0, 1, 0});
        SurfaceMaterial glossy;
        glossy.kind = SurfaceKind::Coated;
        glossy.roughness = 0.2f;
        s.addSphere(s.addMaterial(glossy), {0, 1, 0}, 1.0f);
        SurfaceMaterial lamp;
        lamp.kind = SurfaceKind::Emitter;
        lamp.emission = Vec3(10.0f);
        square(s, s.addMaterial(lamp), {0, 4, 0}, 1.0f, {0, -1, 0});
        lookAt(s, {0, 3, 6}, {0, 0.5f, 0}, 50.0f);
        return s;
    };
    const auto picture = [&](std::uint32_t seed, int threads) {
        Tracer tracer(scene());
        RenderSettings settings;
        settings.width = 40;
        settings.height = 30;
        settings.samples = 4;
        settings.seed = seed;
        settings.threads = threads;
        tracer.render(settings);
        return tracer.radiance();
    };
    const std::vector<Vec3> first = picture(7, 2);
    const std::vector<Vec3> again = picture(7, 1);
    const std::vector<Vec3> other = picture(8, 2);
    int same = 0, differs = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        same += first[i].x == again[i].x && first[i].y == again[i].y && first[i].z == again[i].z;
        differs += first[i].x != other[i].x;
    }
    EXPECT_EQ(same, int(first.size()));
    EXPECT_GT(differs, int(first.size()) / 4);
}

// Cancelling stops a long render soon, keeps the passes done and tells that it was cancelled.
TEST(PhotoTracer, cancelStopsWithin200Milliseconds)
{
    PhotoScene s;
    square(s, diffuse(s, 0.8f), {0, 0, 0}, 10.0f, {0, 1, 0});
    s.environment = Vec3(1.0f);
    lookAt(s, {0, 1, 0}, {0, 0, 0}, 50.0f, {0, 0, -1});
    Tracer tracer(std::move(s));
    RenderSettings settings;
    settings.width = 1920;
    settings.height = 1080;
    settings.samples = 100000;
    settings.threads = 2;
    std::atomic<int> passes{0};
    std::chrono::steady_clock::time_point stopped;
    std::thread worker([&] {
        tracer.render(settings, [&](const RenderProgress& p) { passes = p.samples; });
        stopped = std::chrono::steady_clock::now();
    });
    while (passes.load() < 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto asked = std::chrono::steady_clock::now();
    tracer.cancel();
    worker.join();
    EXPECT_TRUE(tracer.cancelled());
    const double stopping = std::chrono::duration<double, std::milli>(stopped - asked).count();
    EXPECT_LT(stopping, 200.0);
    EXPECT_GE(tracer.samples(), 1);
    EXPECT_NEAR(meanOf(tracer.radiance()).x, 0.8f, 0.01f);
}
