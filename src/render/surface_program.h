#pragma once

#include "draw_list.h"
#include "render_options.h"
#include "shadow_map.h"

#include "engine/material.h"

#include <QMatrix4x4>
#include <QOpenGLShaderProgram>
#include <QString>
#include <QVector4D>

#include <cstdint>
#include <span>

namespace duxo::render {

// Texture units of the surface shader.
enum TextureUnit : int { BaseUnit = 0, LayerUnit = 1, ShadowUnit = 2, ShadowCubeUnit = 3, ProjectorUnit = 4 };
// The pictures of the projectors lie on ProjectorUnit + index.

// What a surface asks of the shader. Each combination is a program of its own: a software
// rasteriser pays for both sides of a branch on a uniform in every fragment.
using Features = std::uint64_t;
enum ShaderFeature : Features {
    LitFeature = 0x01,             // lights, else the diffuse colour as it is
    BaseTextureFeature = 0x02,     // (how it is applied: see withTexture)
    LayerFeature = 0x08,           // a second texture layered over the base as its reflection
    FogFeature = 0x10,             //
    FlatShadowFeature = 0x20,      // receives shadows from a single-view shadow map
    CubeShadowFeature = 0x40,      // from a cube shadow map
    // Discards fragments whose alpha is below 0.5. Only this variant discards, since discarding
    // costs the early depth test.
    AlphaTestFeature = 0x80,
    ProjectorFeature = 0x100,      // receives the projected picture of the frame's first projector
    SecondProjectorFeature = 0x800, // and of its second
    SpecularFeature = 0x200,       // the front colours have a specular colour
    // The whole surface lies beyond the fog's end, so that the fog colour hides all the others;
    // only its shadows are drawn over it.
    FoggedOutFeature = 0x400,
    LayerUnlitFeature = Features(1) << 48,    // the layer's colour is not lit
    LayerAdditiveFeature = Features(1) << 49, // the layer is added to the colour, else laid over it
};

// The lights a program is built for (up to kMaxLights) and the style of each are a part of its
// features too: a software rasteriser pays several times over for a loop whose length it does not
// know, and for both sides of every choice between the styles.
inline constexpr int kLightCountShift = 12;
inline constexpr int kLightStyleShift = 16; // two bits a light
static_assert(kLightStyleShift + 2 * kMaxLights <= 32);
constexpr Features withLightCount(Features features, int lights)
{
    return features | (Features(lights) << kLightCountShift);
}
constexpr int lightCount(Features features)
{
    return int((features >> kLightCountShift) & 0xF);
}
constexpr engine::LightStyle lightStyle(Features features, int light)
{
    return engine::LightStyle((features >> (kLightStyleShift + 2 * light)) & 0x3);
}
// The first kMaxLights of the lights, their number and their styles.
Features withLights(Features features, std::span<const SceneLight> lights);

// So is how the base texture and the layer's texture are applied: the mode, whether the alpha
// comes from the intensity, and the mapping, five bits each from these places.
inline constexpr int kBaseTextureShift = 32;
inline constexpr int kLayerTextureShift = 40;
constexpr Features withTexture(Features features, const engine::Texture& texture, int shift)
{
    return features
           | ((Features(texture.mode) | Features(texture.alphaFromIntensity) << 2 | Features(texture.mapping) << 3)
              << shift);
}

// What every surface of one pass shares.
struct FrameUniforms {
    QMatrix4x4 view;
    QMatrix4x4 projection;
    QVector3D eye;
    QVector3D viewDirection;
    bool orthographic = false;
    std::span<const SceneLight> lights;
    QColor ambient;
    Fog fog;
    ShadowProjection shadow;
    QVector4D darkening;
    std::span<const Projector> projectors;
    // The plane (a, b, c, d) of a pass that clips: room points p with a·x + b·y + c·z + d < 0 are
    // left out while clip distance 0 is enabled.
    QVector4D clipPlane{0.0f, 0.0f, 0.0f, 1.0f};
    // The view reflects the scene, which turns the winding of every surface.
    bool mirrored = false;
};

// The surface shader: the lighting of the fixed-function pipeline per fragment (emission,
// scene ambient, and ambient, diffuse and specular of up to kMaxLights omni, spot and parallel
// lights, each built for its style) on the front colours (back faces are culled), the base texture and the reflection
// layer with their modes, mappings (each built in), repeat and offset, alpha test, projected pictures added as
// light, linear fog and hard shadows over it, and a clip plane;
// each in the program only when its feature is asked for. Uniforms are set through locations
// looked up once.
class SurfaceProgram {
public:
    // Compiles and links; false with a message when the platform refuses the shader.
    bool create(Features features, QString* error);
    Features features() const { return m_features; }

    // Binds the program and gives it the pass's shared uniforms unless it has them already
    // (passes are told apart by their serial number).
    void use(const FrameUniforms& frame, int passSerial);
    void setModel(const QMatrix4x4& model);
    // The material's colours and textures; the layer only in programs with the layer feature.
    void setMaterial(const engine::Material& material, const engine::Material* layer);

private:
    struct ColourLocations {
        int ambient, diffuse, specular, emission, shininess;
    };
    struct TextureLocations {
        int scale, offset;
    };
    void setFrame(const FrameUniforms& frame);
    void setProjectors(std::span<const Projector> projectors);
    void setColours(const ColourLocations& at, const engine::FaceColours& colours);
    void setTexture(const TextureLocations& at, const engine::Texture& texture);
    ColourLocations colourLocations(const char* name) const;
    TextureLocations textureLocations(const char* name) const;

    QOpenGLShaderProgram m_program;
    Features m_features = 0;
    int m_passSerial = -1;
    struct {
        int model, normalMatrix, view, projection, eye, viewDirection, orthographic, clipPlane;
        int lightPosition, lightDirection, lightCosCutOff, lightAmbient, lightDiffuse,
            lightSpecular, sceneAmbient;
        int fogColour, fogStart, fogEnd;
        int shadowMatrix, shadowLight, shadowNear, shadowFar, darkening;
        int projectorMatrix, projectorPosition;
        ColourLocations front, layer;
        TextureLocations base, layerTexture;
    } m_at{};
};

} // namespace duxo::render
