/*
 * Builds a binary glTF model of what the 3D renderer draws and writes it to a file. sceneModel
 * walks the draw list and keeps the room's surfaces and the parts of articles, skipping flat
 * texts. It turns each surface into triangles with geometryOf and hands them to a ModelBuilder.
 * Room meshes hang directly under the root node, and each article's parts hang under one group
 * node per article. ModelBuilder fills a single tinygltf model with one shared buffer, encoding
 * each picture once and making one material per material and sidedness. writeSceneModel switches
 * to the photo look when called from the planning view and replaces the file whole.
 */
#include "gltf_writer.h"

#include "export_commands.h"

#include "engine/nodes.h"
#include "planner/state.h"
#include "plans/safe_files.h"
#include "render/drawn_surfaces.h"
#include "render/geometry.h"
#include "scene/scene_parts.h"
#include "views/photo_mode.h"
#include "views/view_modes.h"

#include <QBuffer>
#include <QDir>

#include <tiny_gltf.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace duxo::exports {

namespace {

// The root node's scale turns the scene's centimetres into glTF metres: 250 cm becomes 2.5 m.
constexpr double kMetresPerCentimetre = 0.01;

// The triangles of a surface in its node's frame, and the matrix that places them in the root frame
// (the node's placement with the size of a unit shape).
struct SurfaceGeometry {
    render::Vertices vertices;
    QMatrix4x4 model;
    // True only for boxes whose normals point inward; it makes the glTF material single-sided.
    bool oneSided = false;
};

// Unit shapes get their size as a scale appended to the surface's absolute matrix, in the node's
// own frame. A box 60 wide, 72 high and 56 deep has its unit vertices stretched to those
// centimetres before placement. Meshes carry their own size. Other node kinds leave the vertices
// empty, and these, like surfaces whose material draws nothing, give no geometry.
std::optional<SurfaceGeometry> geometryOf(const render::Surface& surface)
{
    SurfaceGeometry g{{}, surface.absolute, false};
    const engine::Node& node = *surface.node;
    if (const auto* mesh = node.as<engine::MeshNode>()) {
        g.vertices = render::meshVertices(mesh->mesh());
    } else if (const auto* box = node.as<engine::BoxNode>()) {
        g.vertices = render::boxVertices(box->faces(), box->normalsInward());
        g.model.scale(box->width(), box->height(), box->depth());
        g.oneSided = box->normalsInward();
    } else if (const auto* cylinder = node.as<engine::CylinderNode>()) {
        g.vertices = render::cylinderVertices(cylinder->topRadius(), cylinder->bottomRadius(), cylinder->slices(),
                                              cylinder->stacks());
        g.model.scale(1.0f, cylinder->height(), 1.0f);
    } else if (const auto* plane = node.as<engine::PlaneNode>()) {
        g.vertices = render::quadVertices();
        g.model.scale(plane->width(), plane->height(), 1.0f);
    } else if (const auto* sphere = node.as<engine::SphereNode>()) {
        // Spheres always use 24 slices and 16 stacks.
        g.vertices = render::sphereVertices(24, 16);
        g.model.scale(sphere->radius());
    }
    if (g.vertices.empty() || render::drawsNothing(*surface.material))
        return std::nullopt;
    return g;
}

std::vector<double> matrixOf(const QMatrix4x4& m)
{
    // The floats are widened to the doubles that tinygltf's node matrix holds.
    const float* column = m.constData(); // column-major, as glTF wants it
    return std::vector<double>(column, column + 16);
}

// Encodes a texture picture once per picture, as JPEG, or PNG where it has transparency.
struct EncodedPicture {
    QByteArray bytes;
    const char* mimeType;
};

// Pictures with an alpha channel stay lossless as PNG, others become JPEG at quality 90. The save
// result is not checked, so a failed save leaves the bytes empty.
EncodedPicture encode(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.hasAlphaChannel()) {
        image.save(&buffer, "PNG");
        return {bytes, "image/png"};
    }
    image.save(&buffer, "JPG", 90);
    return {bytes, "image/jpeg"};
}

class ModelBuilder {
public:
    // Node 0 is the scaling root and the scene's only top node, so every node added later under
    // index 0 is scaled with it. Buffer 0 is made here because addView always appends to it.
    ModelBuilder()
    {
        m_model.asset.version = "2.0";
        m_model.asset.generator = "DUXO Küchenplaner 17b";
        m_model.buffers.emplace_back();
        tinygltf::Node root;
        root.name = "DUXO";
        root.scale = {kMetresPerCentimetre, kMetresPerCentimetre, kMetresPerCentimetre};
        m_model.nodes.push_back(root);
        tinygltf::Scene scene;
        scene.name = "Küche";
        scene.nodes = {0};
        m_model.scenes.push_back(scene);
        m_model.defaultScene = 0;
    }

    // A node under `parent` (an index) placed by `local`; returns its index.
    int addNode(int parent, const std::string& name, const QMatrix4x4& local, int mesh = -1)
    {
        tinygltf::Node node;
        node.name = name;
        // A missing matrix counts as identity in glTF, so identity placements are left out.
        if (!local.isIdentity())
            node.matrix = matrixOf(local);
        node.mesh = mesh;
        m_model.nodes.push_back(node);
        const int index = int(m_model.nodes.size()) - 1;
        // The parent must already exist. Its index is looked up after the push, so no reference is
        // held across the vector's growth.
        m_model.nodes[std::size_t(parent)].children.push_back(index);
        return index;
    }

    int addMesh(const std::string& name, const SurfaceGeometry& g, const engine::Material& material)
    {
        const bool textured = material.texture.isDrawn();
        std::vector<float> positions, normals, texCoords;
        // The bounds start beyond any real value, so the first vertex sets them. glTF needs min
        // and max on POSITION accessors.
        std::vector<double> low(3, 1e30), high(3, -1e30);
        for (const render::Vertex& v : g.vertices) {
            for (int i = 0; i < 3; ++i) {
                low[std::size_t(i)] = std::min(low[std::size_t(i)], double(v.position[i]));
                high[std::size_t(i)] = std::max(high[std::size_t(i)], double(v.position[i]));
            }
            positions.insert(positions.end(), {v.position.x(), v.position.y(), v.position.z()});
            QVector3D n = v.normal.normalized();
            // A zero normal normalises to null. The up vector replaces it so every stored normal
            // has unit length.
            if (n.isNull())
                n = {0, 1, 0};
            normals.insert(normals.end(), {n.x(), n.y(), n.z()});
            if (textured) {
                // The texture repeat as the renderer applies it; glTF counts rows from the picture's top.
                const QVector3D& scale = material.texture.scale;
                const QVector3D& offset = material.texture.offset;
                // With texCoord (0.5, 0.25), scale (2, 2) and offset (0, 0), u = 1.0 and v = 1 −
                // 0.5 = 0.5.
                texCoords.insert(texCoords.end(), {v.texCoord.x() * scale.x() + offset.x(),
                                                   1.0f - (v.texCoord.y() * scale.y() + offset.y())});
            }
        }
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        const int count = int(g.vertices.size());
        primitive.attributes["POSITION"] = addAccessor(positions, count, TINYGLTF_TYPE_VEC3, low, high);
        primitive.attributes["NORMAL"] = addAccessor(normals, count, TINYGLTF_TYPE_VEC3);
        if (textured)
            primitive.attributes["TEXCOORD_0"] = addAccessor(texCoords, count, TINYGLTF_TYPE_VEC2);
        primitive.material = materialIndex(material, g.oneSided);
        tinygltf::Mesh mesh;
        mesh.name = name;
        mesh.primitives.push_back(primitive);
        m_model.meshes.push_back(mesh);
        m_counts.meshes += 1;
        // Triangles are vertices / 3, so 36 vertices count as 12.
        m_counts.triangles += count / 3;
        return int(m_model.meshes.size()) - 1;
    }

    // The model is cleared here, so a builder yields one model only. The node count includes the
    // root, and textures are counted by images. The writer's arguments ask for compact JSON in
    // binary (GLB) form. If writing fails, `glb` stays empty.
    SceneModel finish()
    {
        m_counts.nodes = int(m_model.nodes.size());
        m_counts.textures = int(m_model.images.size());
        std::ostringstream out;
        tinygltf::TinyGLTF writer;
        SceneModel result;
        const bool written = writer.WriteGltfSceneToStream(&m_model, out, false, true);
        // The model's buffers go before the file's bytes are copied out, and the stream's bytes are
        // moved, not copied: a large kitchen's model would otherwise be held three times over.
        m_model = {};
        if (written) {
            const std::string bytes = std::move(out).str();
            out = std::ostringstream();
            result.glb = QByteArray(bytes.data(), qsizetype(bytes.size()));
        }
        result.counts = m_counts;
        return result;
    }

private:
    // Appends bytes to the one buffer, aligned to four bytes as accessors need; returns the view.
    int addView(const void* data, std::size_t size, int target)
    {
        std::vector<unsigned char>& buffer = m_model.buffers[0].data;
        // Pads the end up to a multiple of four with zeros: a buffer of 10 bytes grows to 12, and
        // the view starts at 12.
        buffer.resize((buffer.size() + 3) / 4 * 4, 0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = buffer.size();
        view.byteLength = size;
        // Vertex data passes ARRAY_BUFFER, and pictures pass 0.
        view.target = target;
        const auto* bytes = static_cast<const unsigned char*>(data);
        buffer.insert(buffer.end(), bytes, bytes + size);
        m_model.bufferViews.push_back(view);
        return int(m_model.bufferViews.size()) - 1;
    }

    int addAccessor(const std::vector<float>& values, int count, int type, const std::vector<double>& low = {},
                    const std::vector<double>& high = {})
    {
        tinygltf::Accessor accessor;
        accessor.bufferView = addView(values.data(), values.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        // The count is in vertices, not floats: `values` holds count × 3 floats for VEC3 and count
        // × 2 for VEC2.
        accessor.count = std::size_t(count);
        accessor.type = type;
        accessor.minValues = low;
        accessor.maxValues = high;
        m_model.accessors.push_back(accessor);
        return int(m_model.accessors.size()) - 1;
    }

    int textureIndex(const QImage& image)
    {
        // The cache key identifies the picture's data, so surfaces sharing a picture share one
        // encoded image and texture.
        const auto known = m_textures.find(image.cacheKey());
        if (known != m_textures.end())
            return known->second;
        const EncodedPicture picture = encode(image);
        tinygltf::Image gltfImage;
        gltfImage.mimeType = picture.mimeType;
        gltfImage.bufferView = addView(picture.bytes.constData(), std::size_t(picture.bytes.size()), 0);
        m_model.images.push_back(gltfImage);
        // One sampler, made with the first texture, serves all textures. Its wrap is left at
        // tinygltf's default.
        if (m_model.samplers.empty()) {
            tinygltf::Sampler repeat;
            repeat.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
            repeat.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
            m_model.samplers.push_back(repeat);
        }
        tinygltf::Texture texture;
        texture.source = int(m_model.images.size()) - 1;
        texture.sampler = 0;
        m_model.textures.push_back(texture);
        return m_textures[image.cacheKey()] = int(m_model.textures.size()) - 1;
    }

    int materialIndex(const engine::Material& material, bool oneSided)
    {
        // The key is the material's address, so it relies on the scene's materials staying alive
        // while the model is built. The same material used one-sided and double-sided gives two
        // glTF materials.
        const auto key = std::pair{&material, oneSided};
        const auto known = m_materials.find(key);
        if (known != m_materials.end())
            return known->second;
        tinygltf::Material m;
        const QVector4D& diffuse = material.front.diffuse;
        // Colours are clamped into 0..1, so a diffuse of 1.2 is stored as 1.0.
        m.pbrMetallicRoughness.baseColorFactor = {std::clamp(double(diffuse.x()), 0.0, 1.0),
                                                  std::clamp(double(diffuse.y()), 0.0, 1.0),
                                                  std::clamp(double(diffuse.z()), 0.0, 1.0),
                                                  std::clamp(double(diffuse.w()), 0.0, 1.0)};
        // A replacing texture shows its own colours, as in the viewer.
        if (material.texture.isDrawn() && material.texture.mode != engine::TextureMode::Modulate)
            m.pbrMetallicRoughness.baseColorFactor = {1.0, 1.0, 1.0, m.pbrMetallicRoughness.baseColorFactor[3]};
        // Every material is non-metallic with roughness 0.8.
        m.pbrMetallicRoughness.metallicFactor = 0.0;
        m.pbrMetallicRoughness.roughnessFactor = 0.8;
        if (material.texture.isDrawn())
            m.pbrMetallicRoughness.baseColorTexture.index = textureIndex(material.texture.image);
        // Materials that are not blended keep glTF's default opaque mode.
        if (render::isBlended(material))
            m.alphaMode = "BLEND";
        m.doubleSided = !oneSided;
        m_model.materials.push_back(m);
        return m_materials[key] = int(m_model.materials.size()) - 1;
    }

    tinygltf::Model m_model;
    ModelCounts m_counts;
    std::map<qint64, int> m_textures;
    std::map<std::pair<const engine::Material*, bool>, int> m_materials;
};

} // namespace

SceneModel sceneModel(const planner::Planner& p)
{
    ModelBuilder builder;
    // Maps each article node to the index of its group node, so all of an article's parts share
    // one group.
    std::map<const engine::Node*, int> articles;
    const auto add = [&](const render::Surface& surface) {
        const bool room = scene::isRoomSurface(p, *surface.node);
        const engine::Node* owner = scene::articleOf(p, *surface.node);
        // Surfaces that belong neither to the room nor to an article are not exported.
        if ((!room && !owner) || surface.node->kind() == engine::NodeKind::FlatText)
            return;
        const std::optional<SurfaceGeometry> g = geometryOf(surface);
        if (!g)
            return;
        const std::string name = surface.node->name().toStdString();
        const int mesh = builder.addMesh(name, *g, *surface.material);
        if (room) {
            // Room surfaces keep their full root-frame matrix.
            builder.addNode(0, name, g->model, mesh);
            return;
        }
        auto article = articles.find(owner);
        if (article == articles.end())
            article = articles.emplace(owner, builder.addNode(0, owner->name().toStdString(), owner->absoluteMatrix())).first;
        // The part's matrix is made relative to its group: with group G and surface matrix M it
        // stores G⁻¹·M, so G·(G⁻¹·M) places it where the renderer does.
        builder.addNode(article->second, name, owner->absoluteMatrix().inverted() * g->model, mesh);
    };
    // The renderer draws an article's parts from its group; what the frame shows of them is what the
    // model holds.
    render::forEachDrawnSurface(render::collectDrawList(p.scene), add);
    return builder.finish();
}

std::optional<planner::TextPair> writeSceneModel(planner::Planner& p, const QString& file)
{
    // Any camera other than the 3D camera counts as the planning view.
    const bool fromPlanning = p.currentCamera != p.nodes.cam3D;
    SceneModel model;
    {
        // The block's end restores the box only after the view has returned to the planning look.
        const WallUnitsKept kept(p);
        if (fromPlanning)
            views::PHOTOMODUS(p);
        model = sceneModel(p);
        if (fromPlanning)
            views::SKETCHMODUS(p);
    }
    // An empty model means the glTF writer failed, not the disk.
    if (model.glb.isEmpty())
        return planner::TextPair{QStringLiteral("Das 3D-Modell konnte nicht erzeugt werden."),
                                 QStringLiteral("The 3D model could not be made.")};
    if (std::optional<planner::TextPair> reason = plans::replaceFile(file, model.glb))
        return plans::cannotWrite(file, *reason);
    return std::nullopt;
}

} // namespace duxo::exports
