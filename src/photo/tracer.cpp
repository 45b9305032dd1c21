/*
 * Path-traces a PhotoScene with Embree. The constructor uploads all triangles into one Embree
 * scene and builds a table of emitter triangles weighted by the light they give. render() splits
 * the picture into 16-pixel tiles that worker threads take from a shared counter, one sample per
 * pixel per pass, until the sample target, the time budget or a cancel. Each sample traces a path
 * that aims shadow rays at lamps, openings and the sun, weighs those against bounce hits, and adds
 * radiance, squared luminance and denoiser guides to per-pixel sums. radiance() and guides() turn
 * those sums into means and variances.
 */
#include "tracer.h"

#include <embree3/rtcore.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace duxo::photo {

namespace {

// Side of the square tiles in pixels; tiles on the right and bottom edges are clipped in
// renderTile.
constexpr int kTile = 16;

// PCG32: small, fast and good enough; seeded per pixel and sample, so a picture does not depend on
// which worker drew which tile.
struct Random {
    std::uint64_t state;
    explicit Random(std::uint64_t seed) : state(seed * 6364136223846793005ULL + 1442695040888963407ULL) { next(); }
    std::uint32_t next()
    {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto shifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
        const auto rot = std::uint32_t(old >> 59u);
        // Rotates right by rot. (~rot + 1) & 31 equals (32 − rot) mod 32, so rot = 0 shifts left
        // by 0 instead of by an undefined 32.
        return (shifted >> rot) | (shifted << ((~rot + 1u) & 31u));
    }
    // The top 24 bits divided by 2^24 give [0, 1) in steps of 2^-24. The largest value, (2^24 −
    // 1)/2^24, is exact in a float, so 1 is never returned.
    float uniform() { return float(next() >> 8) * (1.0f / 16777216.0f); }
};

// Spreads small differences in the input, such as neighbouring pixel indices or sample numbers,
// over all 64 bits before they seed a Random.
std::uint64_t mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

Vec3 cosineHemisphere(float u1, float u2)
{
    // Samples the unit disc uniformly and lifts the point onto the hemisphere, giving directions
    // with density cos/π. For example, u1 = 0.25 gives r = 0.5 and z ≈ 0.866.
    const float r = std::sqrt(u1);
    const float phi = 2.0f * kPi * u2;
    return {r * std::cos(phi), r * std::sin(phi), std::sqrt(std::max(0.0f, 1.0f - u1))};
}

Vec3 schlick(const Vec3& f0, float cosTheta)
{
    // Gives f0 at cosTheta = 1 and 1 at grazing angles; the clamp absorbs cosines rounded slightly
    // outside [0, 1].
    const float m = std::clamp(1.0f - cosTheta, 0.0f, 1.0f);
    const float m5 = m * m * m * m * m;
    return f0 + (Vec3(1.0f) - f0) * m5;
}

// Reflectance of a dielectric surface for unpolarised light.
float fresnelDielectric(float cosI, float eta)
{
    const float sinT2 = (1.0f - cosI * cosI) / (eta * eta);
    // When no refracted direction exists (total internal reflection), everything is reflected.
    if (sinT2 >= 1.0f)
        return 1.0f;
    const float cosT = std::sqrt(1.0f - sinT2);
    const float rs = (cosI - eta * cosT) / (cosI + eta * cosT);
    const float rp = (eta * cosI - cosT) / (eta * cosI + cosT);
    return 0.5f * (rs * rs + rp * rp);
}

// A thin sheet reflects at both its faces; the light bouncing inside it adds up to 2R / (1 + R).
float thinGlassReflectance(float cosI)
{
    // With eta 1.5 at normal incidence, r = 0.04, so the sheet reflects 2·0.04/1.04 ≈ 0.077 and
    // passes the rest.
    const float r = fresnelDielectric(std::clamp(cosI, 0.0f, 1.0f), 1.5f);
    return 2.0f * r / (1.0f + r);
}

float ggxD(float cosH, float a2)
{
    // GGX distribution of microfacet normals in terms of alpha² and the cosine between the half
    // vector and the normal.
    const float d = cosH * cosH * (a2 - 1.0f) + 1.0f;
    return a2 / (kPi * d * d);
}

float smithG1(float cosV, float a2)
{
    // Smith masking for one direction; evaluate multiplies the terms for wo and wi.
    return 2.0f * cosV / (cosV + std::sqrt(a2 + (1.0f - a2) * cosV * cosV));
}

float powerHeuristic(float a, float b)
{
    const float a2 = a * a, b2 = b * b;
    // The weight of the strategy whose density is a. When both densities are zero it returns 0
    // instead of dividing by zero.
    return a2 + b2 > 0.0f ? a2 / (a2 + b2) : 0.0f;
}

// Below this roughness a metal is a perfect mirror.
constexpr float kMirrorRoughness = 0.02f;

} // namespace

struct Tracer::Engine {
    // Owns the Embree handles; the destructor releases the scene before the device it was made
    // from.
    RTCDevice device = nullptr;
    RTCScene scene = nullptr;
    // The lamps and openings, to aim shadow rays at: triangle indices with the cumulative share of
    // the light they give, and each triangle's chance of being chosen (0 for the others).
    std::vector<int> lights;
    std::vector<float> lightCdf;
    // Indexed by triangle, like area: choice is 0 for non-emitters, and area is every triangle's
    // area, used to turn the choice into a density.
    std::vector<float> choice;
    std::vector<float> area;

    ~Engine()
    {
        if (scene)
            rtcReleaseScene(scene);
        if (device)
            rtcReleaseDevice(device);
    }
};

// What one path brings to its pixel, and the guides of its first rough surface.
struct Tracer::PathResult {
    Vec3 radiance;
    Vec3 albedo;
    Vec3 normal;
    // Distance travelled along the path until the first guide surface, summed over every segment
    // including those through glass and mirrors.
    float depth = 0.0f;
};

namespace {

struct Hit {
    bool found = false;
    int triangle = -1;
    float t = 0.0f;
    // Embree's barycentric weights of corners 1 and 2; corner 0 gets 1 − u − v.
    float u = 0.0f, v = 0.0f;
};

Hit intersect(RTCScene scene, const Vec3& origin, const Vec3& direction, float tfar)
{
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit rh{};
    rh.ray.org_x = origin.x;
    rh.ray.org_y = origin.y;
    rh.ray.org_z = origin.z;
    rh.ray.dir_x = direction.x;
    rh.ray.dir_y = direction.y;
    rh.ray.dir_z = direction.z;
    // tnear is 0, so callers must offset their origins off the surface they leave, or the ray may
    // hit that surface again.
    rh.ray.tnear = 0.0f;
    rh.ray.tfar = tfar;
    rh.ray.mask = 0xFFFFFFFFu;
    rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(scene, &context, &rh);
    Hit hit;
    if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID)
        return hit;
    hit.found = true;
    hit.triangle = int(rh.hit.primID);
    hit.t = rh.ray.tfar;
    hit.u = rh.hit.u;
    hit.v = rh.hit.v;
    return hit;
}

// How much of the light along a shadow ray gets through: thin glass lets it pass straight on, dimmed
// by what its faces reflect; an opening counts as the open sky for the sun (`toSky`); anything else
// stops it. Nothing at all on the way is the open sky too.
Vec3 transmittance(RTCScene scene, const PhotoScene& photo, Vec3 origin, const Vec3& direction, float distance, bool toSky)
{
    Vec3 through(1.0f);
    // At most eight surfaces are passed, and running out of layers counts as blocked. Each pane
    // multiplies in its colour and what its two faces let through, so two clear panes at normal
    // incidence pass (1 − 0.077)² ≈ 0.852. A portal met on a lamp ray (toSky false) is not glass
    // and blocks it.
    for (int layer = 0; layer < 8; ++layer) {
        const Hit hit = intersect(scene, origin, direction, distance);
        if (!hit.found)
            return through;
        const SurfaceMaterial& m = photo.materials[std::size_t(photo.triangleMaterial[std::size_t(hit.triangle)])];
        if (toSky && m.portal)
            return through;
        if (m.kind != SurfaceKind::Glass)
            return Vec3(0.0f);
        const auto& tri = photo.triangles[std::size_t(hit.triangle)];
        const Vec3 normal = normalize(cross(photo.positions[tri[1]] - photo.positions[tri[0]],
                                            photo.positions[tri[2]] - photo.positions[tri[0]]));
        through *= m.colour * (1.0f - thinGlassReflectance(std::abs(dot(normal, direction))));
        const Vec3 at = origin + direction * hit.t;
        // Steps just past the pane, using the same scale as offsetFor, so the next intersect finds
        // the next surface rather than this one.
        const float step = 1e-4f * (1.0f + std::max(std::abs(at.x), std::max(std::abs(at.y), std::abs(at.z))));
        origin = at + direction * step;
        // With an infinite distance, as for the sun, the subtraction stays infinite, so only a
        // miss, an opening, an opaque surface or the layer limit ends the loop.
        distance -= hit.t + step;
        if (distance <= 0.0f)
            return through;
    }
    return Vec3(0.0f);
}

float offsetFor(const Vec3& p)
{
    // The offset grows with the size of the coordinates, because float spacing grows with them. At
    // (1000, 0, 0) it is about 0.1001.
    return 1e-4f * (1.0f + std::max(std::abs(p.x), std::max(std::abs(p.y), std::abs(p.z))));
}

} // namespace

Tracer::Tracer(PhotoScene scene) : m_scene(std::move(scene)), m_engine(std::make_unique<Engine>())
{
    Engine& e = *m_engine;
    // Embree's own thread pool is limited to one thread; render() runs its own workers, which call
    // rtcIntersect1 directly. If the device cannot be made, m_error is set and render() later
    // returns with all buffers zeroed.
    e.device = rtcNewDevice("threads=1");
    if (!e.device) {
        m_error = QStringLiteral("Embree: %1").arg(int(rtcGetDeviceError(nullptr)));
        return;
    }
    e.scene = rtcNewScene(e.device);
    rtcSetSceneBuildQuality(e.scene, RTC_BUILD_QUALITY_HIGH);
    rtcSetSceneFlags(e.scene, RTC_SCENE_FLAG_ROBUST);
    // A scene without triangles gets no geometry but is still committed, so every ray misses and
    // sees the environment.
    if (!m_scene.triangles.empty()) {
        RTCGeometry geometry = rtcNewGeometry(e.device, RTC_GEOMETRY_TYPE_TRIANGLE);
        auto* vertices = static_cast<float*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                                     3 * sizeof(float), m_scene.positions.size()));
        auto* indices = static_cast<std::uint32_t*>(rtcSetNewGeometryBuffer(
            geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(std::uint32_t), m_scene.triangles.size()));
        if (!vertices || !indices) {
            rtcReleaseGeometry(geometry);
            m_error = QStringLiteral("Embree: out of memory");
            return;
        }
        for (std::size_t i = 0; i < m_scene.positions.size(); ++i) {
            vertices[3 * i] = m_scene.positions[i].x;
            vertices[3 * i + 1] = m_scene.positions[i].y;
            vertices[3 * i + 2] = m_scene.positions[i].z;
        }
        for (std::size_t i = 0; i < m_scene.triangles.size(); ++i)
            std::copy(m_scene.triangles[i].begin(), m_scene.triangles[i].end(), indices + 3 * i);
        rtcCommitGeometry(geometry);
        rtcAttachGeometry(e.scene, geometry);
        // The scene holds its own reference, so releasing the local handle after attaching leaves
        // the geometry alive.
        rtcReleaseGeometry(geometry);
    }
    rtcCommitScene(e.scene);

    // Lamps and openings are chosen by the light they give: emission times area.
    e.choice.assign(m_scene.triangles.size(), 0.0f);
    e.area.assign(m_scene.triangles.size(), 0.0f);
    double total = 0.0;
    std::vector<double> power;
    for (std::size_t i = 0; i < m_scene.triangles.size(); ++i) {
        const auto& tri = m_scene.triangles[i];
        const Vec3& a = m_scene.positions[tri[0]];
        e.area[i] = 0.5f * length(cross(m_scene.positions[tri[1]] - a, m_scene.positions[tri[2]] - a));
        const SurfaceMaterial& m = m_scene.materials[std::size_t(m_scene.triangleMaterial[i])];
        if (m.kind != SurfaceKind::Emitter || e.area[i] <= 0.0f)
            continue;
        Vec3 emitted = m.emission;
        if (m.texture >= 0)
            emitted *= m_scene.textures[std::size_t(m.texture)].mean;
        const double p = double(luminance(emitted)) * double(e.area[i]) * (m.twoSided ? 2.0 : 1.0);
        if (p <= 0.0)
            continue;
        e.lights.push_back(int(i));
        power.push_back(p);
        total += p;
    }
    double running = 0.0;
    for (std::size_t k = 0; k < e.lights.size(); ++k) {
        running += power[k];
        e.lightCdf.push_back(float(running / total));
        e.choice[std::size_t(e.lights[k])] = float(power[k] / total);
    }
    // Forces the last entry to exactly 1, so float rounding cannot leave a random pick in [0, 1)
    // above every entry.
    if (!e.lightCdf.empty())
        e.lightCdf.back() = 1.0f;
}

Tracer::~Tracer() = default;

namespace {

// The surface a path has reached, ready to be shaded.
struct Shading {
    Vec3 position;
    Vec3 geometric; // faces the ray's origin
    Vec3 normal;    // shading normal, on the same side
    Vec3 colour;
    float u = 0.0f, v = 0.0f;
    // Whether the ray hit the side the winding makes the front; one-sided emitters give light only
    // there.
    bool front = true;
};

// The surface's response for light arriving along wi and leaving along wo, cosine included, and the
// chance that its sampling picks wi.
struct Response {
    Vec3 value;
    float pdf = 0.0f;
};

struct Bounce {
    Vec3 direction;
    Vec3 weight; // response · cos / pdf
    float pdf = 0.0f;
    // With perfect set, no shadow ray could have found the next light, so a lamp hit after this
    // bounce counts in full.
    bool perfect = false; // mirror or glass: no other direction was possible
};

bool isPerfect(const SurfaceMaterial& m)
{
    // These surfaces reflect or transmit in a single direction, so evaluate gives them nothing,
    // they get no shadow rays, and only the bounce can find light through them.
    return m.kind == SurfaceKind::Glass || (m.kind == SurfaceKind::Metal && m.roughness < kMirrorRoughness);
}

float alphaSquared(float roughness)
{
    // Alpha is at least 1e-3, which keeps D finite for very smooth coats. For example, roughness
    // 0.5 gives alpha 0.25 and a2 0.0625.
    const float a = std::max(roughness * roughness, 1e-3f);
    return a * a;
}

float specularChance(const SurfaceMaterial& m, float cosO)
{
    // The chance that a coated surface samples its coat rather than its base. Facing the viewer
    // with coatReflectance 0.04, f = 0.04 gives 0.18. The clamp keeps each lobe sampled at least
    // 10 % (coat) or 20 % (base) of the time.
    const float f = schlick(Vec3(m.coatReflectance), cosO).x;
    return std::clamp(f * 2.0f + 0.1f, 0.1f, 0.8f);
}

Response evaluate(const SurfaceMaterial& m, const Shading& s, const Vec3& wo, const Vec3& wi)
{
    const float cosI = dot(s.normal, wi), cosO = dot(s.normal, wo);
    // Light from below the shading or geometric surface, or a viewer below it, contributes
    // nothing, with a zero density. The density returned must equal that of sampleBounce for the
    // same wi, since bounce weights and the lamp weighting both rely on it.
    if (cosI <= 0.0f || cosO <= 0.0f || dot(s.geometric, wi) <= 0.0f)
        return {};
    if (m.kind == SurfaceKind::Diffuse)
        return {s.colour * (cosI / kPi), cosI / kPi};
    if (isPerfect(m) || m.kind == SurfaceKind::Emitter)
        return {};
    const float a2 = alphaSquared(m.roughness);
    const Vec3 h = normalize(wo + wi);
    const float cosH = std::max(0.0f, dot(s.normal, h));
    const float hDotO = std::max(1e-6f, dot(h, wo));
    const float d = ggxD(cosH, a2);
    const float g = smithG1(cosO, a2) * smithG1(cosI, a2);
    // The half-vector density D·cosH becomes a density of wi through the reflection's Jacobian
    // 1/(4·h·wo).
    const float specPdf = d * cosH / (4.0f * hDotO);
    if (m.kind == SurfaceKind::Metal) {
        const Vec3 f = schlick(s.colour, hDotO);
        return {f * (d * g / (4.0f * cosO)), specPdf};
    }
    // Coated: the coat reflects by Fresnel; what it lets through lights the base.
    const float f = schlick(Vec3(m.coatReflectance), hDotO).x;
    // The base gets only what the coat does not reflect towards the viewer.
    const float through = 1.0f - schlick(Vec3(m.coatReflectance), cosO).x;
    const Vec3 value = Vec3(f * d * g / (4.0f * cosO)) + s.colour * (through * cosI / kPi);
    const float ps = specularChance(m, cosO);
    // A mixture density whose weights are exactly the lobe choice made in sampleBounce.
    return {value, ps * specPdf + (1.0f - ps) * cosI / kPi};
}

bool sampleBounce(const SurfaceMaterial& m, const Shading& s, const Vec3& wo, Random& random, Bounce& out)
{
    const Frame frame(s.normal);
    const float cosO = dot(s.normal, wo);
    if (m.kind == SurfaceKind::Glass) {
        // Uses the geometric normal, so the sheet behaves as flat however its shading normals
        // bend. Reflection is chosen with probability r, so its weight is 1; otherwise the ray
        // passes straight on, tinted by the colour.
        const float r = thinGlassReflectance(std::abs(dot(s.geometric, wo)));
        out.perfect = true;
        out.pdf = 1.0f;
        if (random.uniform() < r) {
            out.direction = reflect(wo, s.geometric);
            out.weight = Vec3(1.0f);
        } else {
            out.direction = -wo;
            out.weight = s.colour;
        }
        return true;
    }
    if (m.kind == SurfaceKind::Metal && m.roughness < kMirrorRoughness) {
        out.direction = reflect(wo, s.normal);
        // A mirror direction computed from a bent shading normal can point into the surface; the
        // path then ends.
        if (dot(out.direction, s.geometric) <= 0.0f)
            return false;
        out.weight = schlick(s.colour, std::max(0.0f, cosO));
        out.pdf = 1.0f;
        out.perfect = true;
        return true;
    }
    out.perfect = false;
    bool specular = m.kind == SurfaceKind::Metal;
    if (m.kind == SurfaceKind::Coated)
        specular = random.uniform() < specularChance(m, cosO);
    const float u1 = random.uniform(), u2 = random.uniform();
    if (specular) {
        const float a2 = alphaSquared(m.roughness);
        // Inverse of the GGX distribution for the half-vector cosine: u1 = 0 gives cosH = 1, and
        // larger a2 spreads the result.
        const float cosH = std::sqrt((1.0f - u1) / (1.0f + (a2 - 1.0f) * u1));
        const float sinH = std::sqrt(std::max(0.0f, 1.0f - cosH * cosH));
        const float phi = 2.0f * kPi * u2;
        const Vec3 h = frame.toWorld({sinH * std::cos(phi), sinH * std::sin(phi), cosH});
        out.direction = reflect(wo, h);
    } else {
        out.direction = frame.toWorld(cosineHemisphere(u1, u2));
    }
    const Response r = evaluate(m, s, wo, out.direction);
    // A direction below the surface gets a zero density and ends the path instead of adding a
    // zero-weight bounce.
    if (r.pdf <= 0.0f)
        return false;
    out.pdf = r.pdf;
    out.weight = r.value / r.pdf;
    return true;
}

} // namespace

Tracer::PathResult Tracer::tracePath(float px, float py, std::uint64_t rngState, const RenderSettings& settings) const
{
    Random random(rngState);
    const PhotoCamera& cam = m_scene.camera;
    const Vec3 forward = normalize(cam.direction);
    const Vec3 right = normalize(cross(forward, cam.up));
    const Vec3 up = cross(right, forward);
    // Pinhole camera: tanY comes from half the vertical field of view, and tanX widens it by the
    // aspect ratio. The pixel centre (width/2, height/2) gives sx = sy = 0, straight along
    // forward; sy is flipped because rows grow downwards.
    const float tanY = std::tan(cam.fovY * kPi / 360.0f);
    const float tanX = tanY * float(m_width) / float(m_height);
    const float sx = (2.0f * px / float(m_width) - 1.0f) * tanX;
    const float sy = (1.0f - 2.0f * py / float(m_height)) * tanY;
    Vec3 origin = cam.position;
    Vec3 direction = normalize(forward + right * sx + up * sy);

    const Engine& e = *m_engine;
    PathResult result;
    // beta is the path's throughput. guideWeight gathers only perfect bounces, so the guides of a
    // pixel seen in a mirror or through glass show the surface found there, tinted by what lay
    // between.
    Vec3 beta(1.0f);
    Vec3 guideWeight(1.0f);
    bool guided = false;
    bool perfect = true; // the last bounce left no choice (or the camera ray)
    float lastPdf = 0.0f;
    float travelled = 0.0f;
    // Distance since the last bounce that changed direction, used to turn the lamp's area density
    // into a solid-angle density.
    float sinceScatter = 0.0f; // straight through glass counts as one segment for the lamps' weights
    const auto add = [&](const Vec3& contribution, int depth) {
        Vec3 c = contribution;
        // Only contributions after the first hit are clamped, scaled so their luminance is at most
        // clampLuminance: luminance 20 with a clamp of 5 is scaled by 0.25. Emitters seen directly
        // and direct light at the first surface are left as they are.
        if (depth > 0 && settings.clampLuminance > 0.0f) {
            const float l = luminance(c);
            if (l > settings.clampLuminance)
                c *= settings.clampLuminance / l;
        }
        result.radiance += c;
    };
    const auto guide = [&](const Vec3& albedo, const Vec3& normal) {
        // Only the first call for a path sets the guides.
        if (guided)
            return;
        guided = true;
        result.albedo = guideWeight * albedo;
        result.normal = normal;
        result.depth = travelled;
    };

    for (int depth = 0; depth < settings.maxDepth; ++depth) {
        const Hit hit = intersect(e.scene, origin, direction, std::numeric_limits<float>::infinity());
        if (!hit.found) {
            add(beta * m_scene.environment, depth);
            // The sky guide is a white albedo with a normal facing back along the ray.
            guide(Vec3(1.0f), -direction);
            break;
        }
        travelled += hit.t;
        sinceScatter += hit.t;
        const auto& tri = m_scene.triangles[std::size_t(hit.triangle)];
        const SurfaceMaterial& m = m_scene.materials[std::size_t(m_scene.triangleMaterial[std::size_t(hit.triangle)])];
        const Vec3& p0 = m_scene.positions[tri[0]];
        const Vec3& p1 = m_scene.positions[tri[1]];
        const Vec3& p2 = m_scene.positions[tri[2]];
        const float w0 = 1.0f - hit.u - hit.v;
        Shading s;
        s.position = origin + direction * hit.t;
        s.geometric = normalize(cross(p1 - p0, p2 - p0));
        s.normal = normalize(m_scene.normals[tri[0]] * w0 + m_scene.normals[tri[1]] * hit.u + m_scene.normals[tri[2]] * hit.v);
        // Both normals are turned to the side the ray came from, so the shading below does not
        // depend on the winding.
        s.front = dot(s.geometric, direction) < 0.0f;
        if (!s.front) {
            s.geometric = -s.geometric;
            s.normal = -s.normal;
        }
        const Vec3 wo = -direction;
        // If interpolation bends the shading normal away from the viewer, the flat normal is used
        // so that the surface does not shade black.
        if (dot(s.normal, wo) <= 0.0f)
            s.normal = s.geometric;
        s.colour = m.colour;
        if (m.texture >= 0) {
            const auto& t0 = m_scene.texCoords[tri[0]];
            const auto& t1 = m_scene.texCoords[tri[1]];
            const auto& t2 = m_scene.texCoords[tri[2]];
            const float u = (t0[0] * w0 + t1[0] * hit.u + t2[0] * hit.v) * m.texScale[0] + m.texOffset[0];
            const float v = (t0[1] * w0 + t1[1] * hit.u + t2[1] * hit.v) * m.texScale[1] + m.texOffset[1];
            const Vec3 texel = m_scene.textures[std::size_t(m.texture)].at(u, v);
            s.colour = m.decal ? texel : m.colour * texel;
        }

        if (m.kind == SurfaceKind::Emitter) {
            Vec3 emitted = (m.texture >= 0 ? m.emission * s.colour : m.emission);
            // An opening's picture is what the eye sees through it; the light it lets in is the
            // sky's, as bright as the picture but without the colour of the trees and lawns in it.
            if (m.portal && !perfect)
                emitted = m.emission * (m.texture >= 0 ? luminance(s.colour) : 1.0f);
            if (s.front || m.twoSided) {
                float weight = 1.0f;
                // After a perfect bounce or the camera ray, no shadow ray could have aimed here,
                // so the hit counts in full. Otherwise it is weighed against the shadow-ray
                // strategy. That strategy's density per area, choice/area, becomes a density per
                // solid angle through distance²/cos, the distance being sinceScatter so that
                // straight passes through glass stay one segment.
                if (!perfect && !e.lights.empty()) {
                    const float cosL = std::abs(dot(s.geometric, direction));
                    const float lightPdf = e.choice[std::size_t(hit.triangle)] / e.area[std::size_t(hit.triangle)]
                        * sinceScatter * sinceScatter / std::max(cosL, 1e-6f);
                    weight = powerHeuristic(lastPdf, lightPdf);
                }
                add(beta * emitted * weight, depth);
            }
            guide(m.texture >= 0 ? clamp01(s.colour) : Vec3(1.0f), s.geometric);
            break;
        }
        if (!isPerfect(m))
            guide(clamp01(s.colour), s.normal);

        const float eps = offsetFor(s.position);
        if (!isPerfect(m)) {
            // A shadow ray to a point on a lamp or opening, weighed against finding it by the bounce.
            if (!e.lights.empty()) {
                const float pick = random.uniform();
                // lower_bound finds the first cumulative share not below pick: with lightCdf
                // {0.25, 1}, pick 0.3 chooses the second light. The min guards against k running
                // past the end.
                const std::size_t k = std::size_t(std::lower_bound(e.lightCdf.begin(), e.lightCdf.end(), pick) - e.lightCdf.begin());
                const int lightTriangle = e.lights[std::min(k, e.lights.size() - 1)];
                const auto& lt = m_scene.triangles[std::size_t(lightTriangle)];
                const SurfaceMaterial& lm = m_scene.materials[std::size_t(m_scene.triangleMaterial[std::size_t(lightTriangle)])];
                float b1 = random.uniform(), b2 = random.uniform();
                // Folding the pair back into the triangle's half of the unit square gives points
                // uniform over the triangle's area.
                if (b1 + b2 > 1.0f) {
                    b1 = 1.0f - b1;
                    b2 = 1.0f - b2;
                }
                const Vec3& l0 = m_scene.positions[lt[0]];
                const Vec3& l1 = m_scene.positions[lt[1]];
                const Vec3& l2 = m_scene.positions[lt[2]];
                const Vec3 point = l0 + (l1 - l0) * b1 + (l2 - l0) * b2;
                const Vec3 ln = normalize(cross(l1 - l0, l2 - l0));
                const Vec3 toLight = point - s.position;
                const float dist2 = dot(toLight, toLight);
                const float dist = std::sqrt(dist2);
                const Vec3 wi = toLight / dist;
                // A one-sided light whose front faces away from the surface gives cosL ≤ 0 and is
                // skipped.
                float cosL = -dot(ln, wi);
                if (lm.twoSided)
                    cosL = std::abs(cosL);
                const Response r = cosL > 0.0f ? evaluate(m, s, wo, wi) : Response{};
                if (r.pdf > 0.0f && maxComponent(r.value) > 0.0f) {
                    // The shadow ray starts off the surface and stops 0.1 % short of the sampled
                    // point, so the lamp itself does not block it.
                    const Vec3 through = transmittance(e.scene, m_scene, s.position + s.geometric * eps, wi, dist * (1.0f - 1e-3f), false);
                    if (maxComponent(through) > 0.0f) {
                        Vec3 emitted = lm.emission;
                        if (lm.texture >= 0) {
                            const auto& t0 = m_scene.texCoords[lt[0]];
                            const auto& t1 = m_scene.texCoords[lt[1]];
                            const auto& t2 = m_scene.texCoords[lt[2]];
                            const float u = (t0[0] + (t1[0] - t0[0]) * b1 + (t2[0] - t0[0]) * b2) * lm.texScale[0] + lm.texOffset[0];
                            const float v = (t0[1] + (t1[1] - t0[1]) * b1 + (t2[1] - t0[1]) * b2) * lm.texScale[1] + lm.texOffset[1];
                            const Vec3 texel = m_scene.textures[std::size_t(lm.texture)].at(u, v);
                            emitted *= lm.portal ? Vec3(luminance(texel)) : lm.decal ? texel : lm.colour * texel;
                        }
                        // Area density choice/area converted to solid angle by dist²/cosL.
                        // Dividing by it, with the weight against the bounce strategy, gives this
                        // sample's share of the light.
                        const float lightPdf = e.choice[std::size_t(lightTriangle)] / e.area[std::size_t(lightTriangle)] * dist2 / cosL;
                        add(beta * through * r.value * emitted * (powerHeuristic(lightPdf, r.pdf) / lightPdf), depth);
                    }
                }
            }
            // The sun, seen through an opening or from the open.
            if (m_scene.sun.enabled) {
                const Vec3 towards = normalize(m_scene.sun.towards);
                const float cosMax = std::cos(m_scene.sun.angularRadius);
                // Directions are uniform over the sun's cone, cosT lying between cosMax and 1.
                // Since irradiance is the disc's radiance times its small solid angle, the
                // estimate is r.value × irradiance with no division by a density. Bounce rays
                // never hit the sun, so no weighting against them is needed.
                const float cosT = 1.0f - random.uniform() * (1.0f - cosMax);
                const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
                const float phi = 2.0f * kPi * random.uniform();
                const Vec3 wi = Frame(towards).toWorld({sinT * std::cos(phi), sinT * std::sin(phi), cosT});
                const Response r = evaluate(m, s, wo, wi);
                if (maxComponent(r.value) > 0.0f) {
                    const Vec3 through = transmittance(e.scene, m_scene, s.position + s.geometric * eps, wi,
                                                       std::numeric_limits<float>::infinity(), true);
                    add(beta * through * r.value * m_scene.sun.irradiance, depth);
                }
            }
        }

        Bounce bounce;
        if (!sampleBounce(m, s, wo, random, bounce))
            break;
        beta *= bounce.weight;
        if (bounce.perfect)
            guideWeight *= bounce.weight;
        // Straight through glass the shadow rays see the lamps too: the path goes on as it came.
        const bool straight = m.kind == SurfaceKind::Glass && dot(bounce.direction, direction) > 0.9999f;
        if (!straight) {
            perfect = bounce.perfect;
            lastPdf = bounce.pdf;
            sinceScatter = 0.0f;
        }
        // From the fourth surface on, the path survives with probability q, the largest channel of
        // beta capped at 0.95, and survivors are scaled by 1/q. For example, a beta whose largest
        // channel is 0.2 goes on one time in five and is multiplied by 5.
        if (depth >= 3) {
            const float q = std::min(0.95f, maxComponent(beta));
            if (random.uniform() >= q)
                break;
            beta *= 1.0f / q;
        }
        const bool below = dot(bounce.direction, s.geometric) < 0.0f;
        // The new origin is pushed to the side the new direction leaves, so a ray passing through
        // glass starts behind the sheet.
        origin = s.position + s.geometric * (below ? -eps : eps);
        direction = bounce.direction;
    }
    // A path that ended before reaching any rough surface or light has no guides: its albedo stays
    // zero.
    if (!guided) {
        result.albedo = Vec3(0.0f);
        result.normal = -direction;
        result.depth = travelled;
    }
    return result;
}

void Tracer::renderTile(int tile, int sample, const RenderSettings& settings)
{
    // Tiles are numbered row by row. A 40×30 picture has 3×2 tiles, and tile 4 covers x 16–31 and
    // y 16–29.
    const int tilesX = (m_width + kTile - 1) / kTile;
    const int x0 = (tile % tilesX) * kTile, y0 = (tile / tilesX) * kTile;
    const int x1 = std::min(m_width, x0 + kTile), y1 = std::min(m_height, y0 + kTile);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Each pixel belongs to exactly one tile, and a tile is taken by one worker per pass,
            // so these sums are written without locks.
            const std::size_t i = std::size_t(y) * std::size_t(m_width) + std::size_t(x);
            // The seed depends only on the render seed, the pass number and the pixel index, never
            // on the thread, which is why one and two threads give the same picture. The jitter
            // draws from a second stream derived from the same seed.
            const std::uint64_t seed = mix(mix(std::uint64_t(settings.seed) << 32 | std::uint64_t(sample)) ^ std::uint64_t(i));
            Random jitter(seed ^ 0x9e3779b97f4a7c15ULL);
            const float jx = jitter.uniform(), jy = jitter.uniform();
            const PathResult r = tracePath(float(x) + jx, float(y) + jy, seed, settings);
            Vec3 radiance = r.radiance;
            // A sample that is not finite adds zero radiance but still counts as a sample and adds
            // its guides.
            if (!std::isfinite(radiance.x) || !std::isfinite(radiance.y) || !std::isfinite(radiance.z))
                radiance = Vec3(0.0f);
            m_sum[i] += radiance;
            const float l = luminance(radiance);
            m_lumSquares[i] += l * l;
            m_albedo[i] += r.albedo;
            m_normal[i] += r.normal;
            m_depth[i] += r.depth;
            m_count[i] += 1;
        }
    }
}

void Tracer::render(const RenderSettings& settings, const std::function<void(const RenderProgress&)>& afterPass)
{
    using Clock = std::chrono::steady_clock;
    // Every call starts over: all sums and counts are reset, so the results of an earlier render
    // are lost, and a construction error leaves them at zero.
    m_cancel.store(false);
    m_width = std::max(1, settings.width);
    m_height = std::max(1, settings.height);
    m_samples = 0;
    const std::size_t n = std::size_t(m_width) * std::size_t(m_height);
    m_sum.assign(n, Vec3());
    m_lumSquares.assign(n, 0.0f);
    m_albedo.assign(n, Vec3());
    m_normal.assign(n, Vec3());
    m_depth.assign(n, 0.0f);
    m_count.assign(n, 0);
    if (!m_error.isEmpty())
        return;

    // Zero or a negative count means one thread per hardware thread. The calling thread is one of
    // them, so threads − 1 helpers are started.
    const int threads = settings.threads > 0 ? settings.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    const int tiles = ((m_width + kTile - 1) / kTile) * ((m_height + kTile - 1) / kTile);
    const Clock::time_point start = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    for (;;) {
        std::atomic<int> next{0};
        const int sample = m_samples;
        const auto work = [&] {
            // Workers take tile numbers from the shared counter until it passes the last tile.
            // Cancel is checked before each tile, so a pass stops within one tile per worker.
            for (int t = next.fetch_add(1); t < tiles && !m_cancel.load(std::memory_order_relaxed); t = next.fetch_add(1))
                renderTile(t, sample, settings);
        };
        std::vector<std::thread> workers;
        for (int i = 1; i < threads; ++i) {
            workers.emplace_back([&] {
#ifdef __linux__
                if (settings.background)
                    setpriority(PRIO_PROCESS, pid_t(gettid()), 10);
#endif
                work();
            });
        }
        work();
        for (std::thread& w : workers)
            w.join();
        // A pass cut short leaves some pixels with one sample more than others; each pixel keeps
        // its own count, so the means stay right.
        if (m_cancel.load())
            break;
        ++m_samples;
        const double spent = elapsed();
        const double perPass = spent / m_samples;
        RenderProgress progress;
        progress.samples = m_samples;
        progress.elapsed = spent;
        // With no sample count the target is unlimited. A time budget estimates the number of
        // passes from the mean pass time: 10 seconds at 0.4 s per pass gives 25. The target never
        // drops below the passes already done.
        int target = settings.samples > 0 ? settings.samples : std::numeric_limits<int>::max();
        if (settings.seconds > 0.0)
            target = std::min(target, std::max(m_samples, int(settings.seconds / perPass)));
        progress.target = target;
        progress.remaining = std::max(0.0, (target - m_samples) * perPass);
        // Called on render's own thread after each completed pass, never after a cancelled one.
        if (afterPass)
            afterPass(progress);
        if (m_samples >= target || m_cancel.load())
            break;
    }
}

std::vector<Vec3> Tracer::radiance() const
{
    std::vector<Vec3> out(m_sum.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = m_count[i] > 0 ? m_sum[i] / float(m_count[i]) : Vec3();
    return out;
}

Guides Tracer::guides() const
{
    Guides g;
    const std::size_t n = m_sum.size();
    g.albedo.resize(n);
    g.normal.resize(n);
    g.depth.resize(n);
    g.variance.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int count = m_count[i];
        const float scale = count > 0 ? 1.0f / float(count) : 0.0f;
        g.albedo[i] = m_albedo[i] * scale;
        // The summed normals are normalised, so their direction is the average of the samples'
        // directions.
        g.normal[i] = normalize(m_normal[i]);
        g.depth[i] = m_depth[i] * scale;
        const float mean = luminance(m_sum[i]) * scale;
        const float meanSquare = m_lumSquares[i] * scale;
        // The variance of the mean luminance: the spread of the samples divided by count − 1.
        // Samples 0, 0, 0, 4 give mean 1, mean square 4 and variance (4 − 1)/3 = 1. With one
        // sample or none, a fixed large value is used instead.
        g.variance[i] = count > 1 ? std::max(0.0f, meanSquare - mean * mean) / float(count - 1) : 1e3f;
    }
    return g;
}

} // namespace duxo::photo
