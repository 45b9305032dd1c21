/*
 * Builds the plain scene data the tracer reads. Pictures become repeating linear-light textures
 * that are sampled bilinearly. Materials, textures and triangles are appended to PhotoScene's
 * parallel arrays. Each triangle gets three vertices of its own, so positions, normals and
 * texCoords grow together and triangleMaterial grows with triangles. The indices returned by
 * addMaterial and addTexture are what triangles and materials later refer to, and quads and
 * spheres are built only through addTriangle.
 */
#include "photo_scene.h"

#include <array>
#include <cmath>

namespace duxo::photo {

namespace {

// sRGB to linear light, once per byte value.
const std::array<float, 256>& linearTable()
{
    // Built once, on the first call; a function-local static is initialised thread-safely, so
    // textures loaded at the same time share one table. Byte 0 maps to 0 and byte 255 to 1. Bytes
    // 0 to 10 stay under 0.04045 (10/255 ≈ 0.0392) and take the linear segment; the rest take the
    // power curve.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = float(i) / 255.0f;
            t[std::size_t(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}

// A modulo that stays in [0, n) for negative i too, so textures repeat in both directions:
// wrap(-1, 4) gives -1 % 4 = -1, then 3. n must be positive.
int wrap(int i, int n)
{
    const int r = i % n;
    return r < 0 ? r + n : r;
}

} // namespace

Vec3 Texture::at(float u, float v) const
{
    // An empty texture reads as white, so multiplying it into a colour leaves that colour as it
    // is.
    if (texels.empty())
        return Vec3(1.0f);
    // The half-texel shift puts sample points on texel centres, and v is flipped because rows are
    // stored from the top. On a 4×2 texture, u = 0.5 and v = 0.75 give x = 1.5 and y = 0.0, so
    // texels 1 and 2 of the top row are blended half and half.
    const float x = u * float(width) - 0.5f;
    const float y = (1.0f - v) * float(height) - 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const float ax = x - fx, ay = y - fy;
    // Both neighbours wrap, so a sample on the right edge blends with the first column.
    const int x0 = wrap(int(fx), width), x1 = wrap(int(fx) + 1, width);
    const int y0 = wrap(int(fy), height), y1 = wrap(int(fy) + 1, height);
    const auto t = [this](int tx, int ty) { return texels[std::size_t(ty) * std::size_t(width) + std::size_t(tx)]; };
    return (t(x0, y0) * (1.0f - ax) + t(x1, y0) * ax) * (1.0f - ay) + (t(x0, y1) * (1.0f - ax) + t(x1, y1) * ax) * ay;
}

Texture Texture::fromImage(const QImage& image, int maxSide)
{
    Texture texture;
    if (image.isNull())
        return texture;
    // One 32-bit QRgb per pixel, so each scanline can be read as a QRgb array below.
    QImage picture = image.convertToFormat(QImage::Format_RGB32);
    if (std::max(picture.width(), picture.height()) > maxSide)
        picture = picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    texture.width = picture.width();
    texture.height = picture.height();
    texture.texels.reserve(std::size_t(texture.width) * std::size_t(texture.height));
    const std::array<float, 256>& lin = linearTable();
    Vec3 sum;
    for (int y = 0; y < texture.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < texture.width; ++x) {
            const Vec3 c{lin[std::size_t(qRed(row[x]))], lin[std::size_t(qGreen(row[x]))], lin[std::size_t(qBlue(row[x]))]};
            texture.texels.push_back(c);
            sum += c;
        }
    }
    // The linear-light mean stands for the whole texture where one colour is needed, such as
    // weighing a textured lamp's power. The max with 1 keeps a zero-sized picture from dividing by
    // zero.
    texture.mean = sum / float(std::max<std::size_t>(1, texture.texels.size()));
    return texture;
}

int PhotoScene::addMaterial(const SurfaceMaterial& material)
{
    materials.push_back(material);
    // The index is the element's position in the vector, so entries must never be removed or
    // reordered once referenced.
    return int(materials.size()) - 1;
}

int PhotoScene::addTexture(Texture texture)
{
    textures.push_back(std::move(texture));
    return int(textures.size()) - 1;
}

void PhotoScene::addTriangle(int material, const std::array<Vec3, 3>& p, const std::array<Vec3, 3>& n,
                             const std::array<std::array<float, 2>, 3>& uv)
{
    // The face normal follows the winding: counter-clockwise corners seen from the front give a
    // normal pointing towards the viewer.
    const Vec3 face = normalize(cross(p[1] - p[0], p[2] - p[0]));
    const auto base = std::uint32_t(positions.size());
    for (int i = 0; i < 3; ++i) {
        positions.push_back(p[std::size_t(i)]);
        const Vec3& given = n[std::size_t(i)];
        // The all-zero default array fails this test, so a triangle given no normals gets the flat
        // face normal at every corner.
        normals.push_back(dot(given, given) > 0.0f ? normalize(given) : face);
        texCoords.push_back(uv[std::size_t(i)]);
    }
    triangles.push_back({base, base + 1, base + 2});
    triangleMaterial.push_back(material);
}

void PhotoScene::addQuad(int material, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d)
{
    // The quad is split along the diagonal a–c, and both halves keep the quad's winding. The UVs
    // put a at (0,0), b at (1,0), c at (1,1) and d at (0,1), so one texture repeat spans the quad.
    addTriangle(material, {a, b, c}, {}, {{{0, 0}, {1, 0}, {1, 1}}});
    addTriangle(material, {a, c, d}, {}, {{{0, 0}, {1, 1}, {0, 1}}});
}

void PhotoScene::addSphere(int material, const Vec3& centre, float radius, int slices, int stacks)
{
    // point(i, j) is a unit direction: theta runs from the +y pole (j = 0) to the −y pole (j =
    // stacks), and phi turns around the y axis. The unit direction also serves as the exact normal
    // at that corner.
    const auto point = [&](int i, int j) {
        const float theta = kPi * float(j) / float(stacks);
        const float phi = 2.0f * kPi * float(i) / float(slices);
        return Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), -std::sin(theta) * std::sin(phi)};
    };
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            const Vec3 a = point(i, j), b = point(i, j + 1), c = point(i + 1, j + 1), d = point(i + 1, j);
            // In the top row a and d are both the pole, so that triangle would have no area and is
            // skipped. In the bottom row b and c coincide, and the second triangle is skipped.
            // With 16 slices and 8 stacks this makes 16·(1 + 1 + 2·6) = 224 triangles.
            if (j > 0)
                addTriangle(material, {centre + a * radius, centre + b * radius, centre + d * radius}, {a, b, d});
            if (j < stacks - 1)
                addTriangle(material, {centre + b * radius, centre + c * radius, centre + d * radius}, {b, c, d});
        }
    }
}

} // namespace duxo::photo
