#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <QVector4D>

#include <memory>
#include <utility>
#include <vector>

namespace duxo::engine {

// How a surface is combined with what is already drawn.
enum class BlendingMode {
    Opaque,
    Transparency, // alpha blending
    Additive,
    AlphaTest,
    Modulate, // multiplies the frame (screen overlays that darken)
};

// How the texture colour meets the lit material colour.
enum class TextureMode {
    Decal, // the platform's default: the texture replaces the colour where it is opaque
    Modulate,
    Replace,
    Blend,
};

enum class TextureWrap { Repeat, Clamp, MirroredRepeat };

enum class TextureFilter {
    Nearest,
    Linear,
    NearestMipmapNearest,
    LinearMipmapNearest,
    NearestMipmapLinear,
    LinearMipmapLinear,
};

// Where texture coordinates come from.
enum class TextureMapping {
    UV,            // the mesh's own coordinates
    Sphere,        // sphere (environment) mapping
    CubeMap,       // reflection vector in world space
    CameraCubeMap, // reflection vector in camera space
};

// One side's colour set, RGBA.
struct FaceColours {
    QVector4D ambient{0.2f, 0.2f, 0.2f, 1.0f};
    QVector4D diffuse{0.8f, 0.8f, 0.8f, 1.0f};
    QVector4D emission{0.0f, 0.0f, 0.0f, 1.0f};
    QVector4D specular{0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 0.0f;

    bool operator==(const FaceColours&) const = default;
};

struct Texture {
    // Implicitly shared: copying a material never copies pixels. A renderer re-uploads when
    // image.cacheKey() changes.
    QImage image;
    // A texture is drawn when it is enabled and has an image.
    bool enabled = true;
    TextureMode mode = TextureMode::Decal;
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter minFilter = TextureFilter::LinearMipmapLinear;
    TextureMapping mapping = TextureMapping::UV;
    bool alphaFromIntensity = false;
    // The texture repeat: texture coordinates are multiplied by it, then offset is added.
    QVector3D scale{1.0f, 1.0f, 1.0f};
    QVector3D offset;

    bool isDrawn() const { return enabled && !image.isNull(); }
};

struct Material {
    FaceColours front;
    FaceColours back;
    BlendingMode blending = BlendingMode::Opaque;
    bool unlit = false;
    // Drawn with its own colours while the frame is fogged (the masks made from rendered frames rely
    // on surfaces that stay light in black fog).
    bool ignoresFog = false;
    Texture texture;
    // Name of the library material whose texture is layered over this one (the reflection layer);
    // empty for none.
    QString secondTexture;
};

// The named materials the scene shares, in the order they were added.
class MaterialLibrary {
public:
    // Adds a material under the name; an existing material of that name is replaced in place and
    // keeps its position. The reference stays valid while the library lives.
    Material& add(const QString& name, const Material& material = {});
    Material* find(const QString& name);
    const Material* find(const QString& name) const;
    QStringList names() const;
    int count() const { return int(m_entries.size()); }

private:
    std::vector<std::pair<QString, std::unique_ptr<Material>>> m_entries;
};

// A node's material: a link to a library material by name, or its own.
struct NodeMaterial {
    QString libMaterialName; // empty: the node uses `own`
    Material own;

    bool isLinked() const { return !libMaterialName.isEmpty(); }
    // The library material named by the link; the own material when there is no link or the
    // library has no such name.
    const Material& effective(const MaterialLibrary& library) const;
};

} // namespace duxo::engine
