#pragma once

#include "vec.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <vector>

namespace duxo::photo {

// A picture in linear light, repeated in both directions; (0, 0) is its lower left corner, as the
// 3D view maps textures.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<Vec3> texels; // rows from the top
    Vec3 mean;

    Vec3 at(float u, float v) const; // bilinear
    // From an sRGB picture, shrunk so that its longer side is at most maxSide texels.
    static Texture fromImage(const QImage& image, int maxSide = 1024);
};

enum class SurfaceKind {
    Diffuse,
    Coated,  // a clear glossy coat over a diffuse base (lacquered fronts, glazed floors, the hob)
    Metal,   // a tinted glossy reflection (steel, chrome); roughness 0 is a perfect mirror
    Glass,   // a thin sheet of glass: reflects and lets light straight through
    Emitter, // a lamp: gives light and takes none
};

struct SurfaceMaterial {
    SurfaceKind kind = SurfaceKind::Diffuse;
    Vec3 colour{0.8f};       // albedo, or the metal's reflectance at normal incidence
    int texture = -1;        // index into PhotoScene::textures, multiplied into colour
    bool decal = false;      // the texture replaces colour instead of being multiplied into it
    float texScale[2] = {1.0f, 1.0f};
    float texOffset[2] = {0.0f, 0.0f};
    float roughness = 0.5f;  // of the glossy lobe (GGX alpha = roughness²)
    float coatReflectance = 0.04f;
    Vec3 emission;           // radiance of an emitter; with a texture it is multiplied by it
    bool twoSided = false;   // an emitter that shines from both faces
    // An opening to the outside: rays that reach it end with its emission, and the sun shines through.
    bool portal = false;
};

// The sun: a disc of its angular size in the direction `towards`, with the radiance that gives
// `irradiance` on a plane facing it.
struct Sun {
    bool enabled = false;
    Vec3 towards{0.0f, 1.0f, 0.0f};
    float angularRadius = 0.00465f; // radians, as seen from the earth
    Vec3 irradiance{0.0f};
};

struct PhotoCamera {
    Vec3 position;
    Vec3 direction{0.0f, 0.0f, -1.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    float fovY = 60.0f; // degrees
};

// What the tracer sees: triangles in the root frame with per-corner normals and texture
// coordinates, their materials and textures, the sun, the light of rays that leave everything
// (`environment`) and the camera. Plain data, copied from the scene on the user-interface thread
// and then only read by the workers.
struct PhotoScene {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::array<float, 2>> texCoords;
    std::vector<std::array<std::uint32_t, 3>> triangles;
    std::vector<int> triangleMaterial;
    std::vector<SurfaceMaterial> materials;
    std::vector<Texture> textures;
    Sun sun;
    Vec3 environment;
    PhotoCamera camera;

    int addMaterial(const SurfaceMaterial& material);
    int addTexture(Texture texture);
    // A triangle of three corners; a null normal is replaced by the face's.
    void addTriangle(int material, const std::array<Vec3, 3>& p, const std::array<Vec3, 3>& n = {},
                     const std::array<std::array<float, 2>, 3>& uv = {});
    // Two triangles over the corners a, b, c, d (counter-clockwise seen from the front).
    void addQuad(int material, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    // A closed sphere of triangles, its faces outward.
    void addSphere(int material, const Vec3& centre, float radius, int slices = 16, int stacks = 8);
};

} // namespace duxo::photo
