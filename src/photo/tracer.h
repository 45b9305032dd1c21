#pragma once

#include "photo_scene.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace duxo::photo {

struct RenderSettings {
    int width = 640;
    int height = 480;
    // Stop after this many samples per pixel (0: no limit) or when the next pass would end after
    // `seconds` (0: no limit); at least one pass is always made.
    int samples = 16;
    double seconds = 0.0;
    std::uint32_t seed = 1;
    int threads = 0; // 0: one per processor
    int maxDepth = 8;
    // Light that reaches a pixel after a bounce is cut to this luminance (0: never): rare paths that
    // find a small bright lamp would otherwise stay as single bright pixels.
    float clampLuminance = 0.0f;
    // The workers give way to other threads of the program (the window's), taking what is left.
    bool background = false;
};

struct RenderProgress {
    int samples = 0;        // per pixel, done
    int target = 0;         // per pixel, expected in all
    double elapsed = 0.0;   // seconds
    double remaining = 0.0; // seconds, estimated
};

// The per-pixel means the denoiser is guided by, gathered at the first surface that is not a perfect
// mirror or glass: its albedo (colour), its shading normal, and how far along the camera ray it lies.
struct Guides {
    std::vector<Vec3> albedo;
    std::vector<Vec3> normal;
    std::vector<float> depth;
    // The variance of each pixel's mean luminance, from its samples.
    std::vector<float> variance;
};

class Tracer {
public:
    explicit Tracer(PhotoScene scene);
    ~Tracer();
    Tracer(const Tracer&) = delete;
    Tracer& operator=(const Tracer&) = delete;

    // Empty when the ray engine is ready, else what went wrong.
    const QString& error() const { return m_error; }
    const PhotoScene& scene() const { return m_scene; }

    // Renders passes of one sample per pixel on `threads` workers, calling afterPass (on the calling
    // thread, with the workers idle, so the buffers may be read there) after each. A new call starts
    // from black. cancel() from any thread stops the running pass within a tile's work; what the
    // finished passes gathered stays.
    void render(const RenderSettings& settings, const std::function<void(const RenderProgress&)>& afterPass = {});
    void cancel() { m_cancel.store(true); }
    bool cancelled() const { return m_cancel.load(); }

    int width() const { return m_width; }
    int height() const { return m_height; }
    int samples() const { return m_samples; }
    // The mean radiance of each pixel, rows from the top.
    std::vector<Vec3> radiance() const;
    Guides guides() const;

private:
    struct Engine;
    struct PathResult;
    void renderTile(int tile, int sample, const RenderSettings& settings);
    PathResult tracePath(float px, float py, std::uint64_t rngState, const RenderSettings& settings) const;

    PhotoScene m_scene;
    std::unique_ptr<Engine> m_engine;
    QString m_error;
    std::atomic<bool> m_cancel{false};
    int m_width = 0;
    int m_height = 0;
    int m_samples = 0;
    std::vector<Vec3> m_sum;
    std::vector<float> m_lumSquares;
    std::vector<Vec3> m_albedo;
    std::vector<Vec3> m_normal;
    std::vector<float> m_depth;
    std::vector<int> m_count;
};

} // namespace duxo::photo
