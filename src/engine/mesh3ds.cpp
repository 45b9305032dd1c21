#include "mesh3ds.h"

#include <lib3ds/chunk.h>
#include <lib3ds/file.h>
#include <lib3ds/io.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>

#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>

namespace duxo::engine {

namespace {

constexpr qsizetype kHeaderSize = 6;
// Catalogue meshes are a few kilobytes; the cap bounds what a hostile blob can make us allocate.
constexpr qsizetype kMaxFileSize = 64 * 1024 * 1024;
// lib3ds keeps names in 64-byte buffers, terminator included.
constexpr qsizetype kMaxNameLength = 63;
// 3DS counts vertices, texture coordinates and faces in 16 bits.
constexpr std::size_t kMaxListLength = 0xFFFF;
// What lib3ds reads from these chunks, in bytes.
constexpr qsizetype kMeshMatrixSize = 12 * 4;
constexpr qsizetype kTextureInfoSize = 21 * 4;
constexpr int kBoxMapNames = 6;

struct Malformed {
    QString message;
};

[[noreturn]] void reject(const QString& message)
{
    throw Malformed{message};
}

QString hex(quint16 id)
{
    return QStringLiteral("0x%1").arg(id, 4, 16, QLatin1Char('0'));
}

// The chunks lib3ds accepts at the start of a file.
bool isFileChunk(quint16 id)
{
    return id == LIB3DS_M3DMAGIC || id == LIB3DS_MLIBMAGIC || id == LIB3DS_CMAGIC || id == LIB3DS_MDATA;
}

struct Chunk {
    quint16 id = 0;
    qsizetype begin = 0; // header
    qsizetype data = 0;  // first byte after the header
    qsizetype end = 0;

    qsizetype dataSize() const { return end - data; }
};

// Read-only view of the file's chunk tree. Every accessor checks its bounds, so the
// checks below can walk hostile bytes without reading outside them.
class ChunkTree {
public:
    explicit ChunkTree(const QByteArray& bytes) : m_bytes(bytes) {}

    Chunk top() const
    {
        if (m_bytes.size() < kHeaderSize)
            reject(QStringLiteral("3DS data too short for a chunk header (%1 bytes)").arg(m_bytes.size()));
        const quint16 id = qFromLittleEndian<quint16>(m_bytes.constData());
        if (!isFileChunk(id))
            reject(QStringLiteral("not a 3DS file (first chunk %1)").arg(hex(id)));
        const Chunk chunk = at(0);
        if (chunk.end > m_bytes.size())
            reject(QStringLiteral("3DS data truncated: chunk %1 declares %2 bytes, %3 present")
                       .arg(hex(chunk.id)).arg(chunk.end).arg(m_bytes.size()));
        return chunk;
    }

    // The chunks between `from` and the end of `parent`; they must tile that range exactly,
    // as lib3ds steps from one header to the next by the declared sizes.
    std::vector<Chunk> children(const Chunk& parent, qsizetype from) const
    {
        std::vector<Chunk> result;
        for (qsizetype pos = from; pos < parent.end;) {
            if (parent.end - pos < kHeaderSize)
                reject(QStringLiteral("3DS chunk %1 at byte %2 ends in a partial chunk header")
                           .arg(hex(parent.id)).arg(parent.begin));
            const Chunk chunk = at(pos);
            if (chunk.end > parent.end)
                reject(QStringLiteral("3DS chunk %1 at byte %2 does not fit in its parent %3")
                           .arg(hex(chunk.id)).arg(pos).arg(hex(parent.id)));
            result.push_back(chunk);
            pos = chunk.end;
        }
        return result;
    }

    quint16 word(const Chunk& chunk, qsizetype pos) const
    {
        need(chunk, pos, 2);
        return qFromLittleEndian<quint16>(m_bytes.constData() + pos);
    }

    // A zero-terminated name starting at `pos` inside `chunk`; `pos` moves past the terminator.
    QByteArray name(const Chunk& chunk, qsizetype& pos) const
    {
        const char* first = m_bytes.constData() + pos;
        const qsizetype room = std::min(chunk.end - pos, kMaxNameLength + 1);
        const void* terminator = room > 0 ? std::memchr(first, '\0', std::size_t(room)) : nullptr;
        if (!terminator)
            reject(QStringLiteral("3DS name in chunk %1 at byte %2 is not terminated within %3 bytes")
                       .arg(hex(chunk.id)).arg(chunk.begin).arg(kMaxNameLength + 1));
        const qsizetype length = static_cast<const char*>(terminator) - first;
        pos += length + 1;
        return QByteArray(first, length);
    }

    // Checks that `size` bytes from `pos` lie inside `chunk`.
    void need(const Chunk& chunk, qsizetype pos, qsizetype size) const
    {
        if (size > chunk.end - pos)
            reject(QStringLiteral("3DS chunk %1 at byte %2 holds %3 data bytes, its contents need %4")
                       .arg(hex(chunk.id)).arg(chunk.begin).arg(chunk.dataSize()).arg(pos - chunk.data + size));
    }

private:
    Chunk at(qsizetype pos) const
    {
        Chunk chunk;
        chunk.id = qFromLittleEndian<quint16>(m_bytes.constData() + pos);
        const quint32 size = qFromLittleEndian<quint32>(m_bytes.constData() + pos + 2);
        if (size < kHeaderSize)
            reject(QStringLiteral("3DS chunk %1 at byte %2 declares %3 bytes, less than its header")
                       .arg(hex(chunk.id)).arg(pos).arg(size));
        chunk.begin = pos;
        chunk.data = pos + kHeaderSize;
        chunk.end = pos + qsizetype(size);
        return chunk;
    }

    const QByteArray& m_bytes;
};

// One mesh object of the file as the check found it, for lib3ds to read.
struct ObjectEntry {
    QByteArray name;
    bool hidden = false;
    qsizetype triObject = -1;    // offset of the N_TRI_OBJECT chunk
    qsizetype pointList = -1;    // offset of the stored vertex count, -1 without vertices
};

// Checks a triangle object against everything lib3ds_mesh_read trusts: list counts that fit
// their chunks, one list of each kind, texture coordinates per vertex and face indices that
// name existing vertices (lib3ds computes face normals before we could look). Returns the
// offset of the vertex list.
qsizetype checkTriObject(const ChunkTree& tree, const Chunk& object, const QByteArray& name)
{
    const auto where = [&](const char* what) {
        return QStringLiteral("3DS object \"%1\": %2").arg(QString::fromLatin1(name), QLatin1String(what));
    };
    qsizetype pointList = -1;
    int points = -1;
    int texels = -1;
    int faces = -1;
    int highestIndex = -1;
    for (const Chunk& chunk : tree.children(object, object.data)) {
        switch (chunk.id) {
        case LIB3DS_POINT_ARRAY:
            if (points >= 0)
                reject(where("more than one vertex list"));
            points = tree.word(chunk, chunk.data);
            tree.need(chunk, chunk.data + 2, qsizetype(points) * 12);
            pointList = chunk.data;
            break;
        case LIB3DS_TEX_VERTS:
            if (texels >= 0)
                reject(where("more than one texture-coordinate list"));
            texels = tree.word(chunk, chunk.data);
            tree.need(chunk, chunk.data + 2, qsizetype(texels) * 8);
            break;
        case LIB3DS_POINT_FLAG_ARRAY:
            tree.need(chunk, chunk.data + 2, qsizetype(tree.word(chunk, chunk.data)) * 2);
            break;
        case LIB3DS_MESH_MATRIX:
            tree.need(chunk, chunk.data, kMeshMatrixSize);
            break;
        case LIB3DS_MESH_COLOR:
            tree.need(chunk, chunk.data, 1);
            break;
        case LIB3DS_MESH_TEXTURE_INFO:
            tree.need(chunk, chunk.data, kTextureInfoSize);
            break;
        case LIB3DS_FACE_ARRAY: {
            if (faces >= 0)
                reject(where("more than one face list"));
            faces = tree.word(chunk, chunk.data);
            const qsizetype list = chunk.data + 2;
            tree.need(chunk, list, qsizetype(faces) * 8);
            for (int i = 0; i < faces; ++i)
                for (int corner = 0; corner < 3; ++corner)
                    highestIndex = std::max<int>(highestIndex, tree.word(chunk, list + i * 8 + corner * 2));
            for (const Chunk& part : tree.children(chunk, list + qsizetype(faces) * 8)) {
                qsizetype pos = part.data;
                switch (part.id) {
                case LIB3DS_SMOOTH_GROUP:
                    tree.need(part, pos, qsizetype(faces) * 4);
                    break;
                case LIB3DS_MSH_MAT_GROUP: {
                    tree.name(part, pos);
                    const int count = tree.word(part, pos);
                    tree.need(part, pos + 2, qsizetype(count) * 2);
                    for (int i = 0; i < count; ++i)
                        if (tree.word(part, pos + 2 + i * 2) >= faces)
                            reject(where("material group names a face that does not exist"));
                    break;
                }
                case LIB3DS_MSH_BOXMAP:
                    for (int i = 0; i < kBoxMapNames; ++i)
                        tree.name(part, pos);
                    break;
                default:
                    break;
                }
            }
            break;
        }
        default:
            break;
        }
    }
    const int vertexCount = std::max(points, 0);
    if (texels > 0 && texels != vertexCount)
        reject(where("texture coordinates are not one per vertex")
               + QStringLiteral(" (%1 for %2 vertices)").arg(texels).arg(vertexCount));
    if (highestIndex >= vertexCount)
        reject(where("a face uses a vertex that does not exist")
               + QStringLiteral(" (index %1 of %2 vertices)").arg(highestIndex).arg(vertexCount));
    return pointList;
}

// The named objects of one editor chunk; cameras and lights carry no triangle object and are skipped.
void collectObjects(const ChunkTree& tree, const Chunk& editor, std::vector<ObjectEntry>& entries)
{
    for (const Chunk& named : tree.children(editor, editor.data)) {
        if (named.id != LIB3DS_NAMED_OBJECT)
            continue;
        ObjectEntry entry;
        qsizetype pos = named.data;
        entry.name = tree.name(named, pos);
        for (const Chunk& part : tree.children(named, pos)) {
            if (part.id == LIB3DS_OBJ_HIDDEN) {
                entry.hidden = true;
            } else if (part.id == LIB3DS_N_TRI_OBJECT) {
                if (entry.triObject >= 0)
                    reject(QStringLiteral("3DS object \"%1\" holds more than one triangle mesh")
                               .arg(QString::fromLatin1(entry.name)));
                entry.triObject = part.begin;
                entry.pointList = checkTriObject(tree, part, entry.name);
            }
        }
        if (entry.triObject >= 0)
            entries.push_back(std::move(entry));
    }
}

// The structural check that stands before lib3ds: lib3ds 1.3 follows declared sizes and counts
// without comparing them to anything, so each one it will use is checked here first.
std::vector<ObjectEntry> checkFile(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        reject(QStringLiteral("3DS data is empty"));
    if (bytes.size() > kMaxFileSize)
        reject(QStringLiteral("3DS data is larger than %1 bytes").arg(kMaxFileSize));
    const ChunkTree tree(bytes);
    const Chunk top = tree.top();
    std::vector<ObjectEntry> entries;
    if (top.id == LIB3DS_MDATA) {
        collectObjects(tree, top, entries);
    } else {
        for (const Chunk& chunk : tree.children(top, top.data))
            if (chunk.id == LIB3DS_MDATA)
                collectObjects(tree, chunk, entries);
    }
    return entries;
}

// Memory behind the lib3ds input/output callbacks.
struct MemoryStream {
    QByteArray bytes;
    qsizetype pos = 0;
};

MemoryStream& streamOf(void* self)
{
    return *static_cast<MemoryStream*>(self);
}

long seekStream(void* self, long offset, Lib3dsIoSeek origin)
{
    MemoryStream& stream = streamOf(self);
    const qsizetype base = origin == LIB3DS_SEEK_SET ? 0 : origin == LIB3DS_SEEK_CUR ? stream.pos : stream.bytes.size();
    if (offset < -base)
        return -1;
    stream.pos = base + offset;
    return 0;
}

long tellStream(void* self)
{
    return long(streamOf(self).pos);
}

// Bytes past the end read as zeros: lib3ds does not look at the count and would otherwise
// use whatever its buffers held.
size_t readStream(void* self, void* buffer, size_t size)
{
    MemoryStream& stream = streamOf(self);
    const qsizetype available = std::clamp<qsizetype>(stream.bytes.size() - stream.pos, 0, qsizetype(size));
    std::memset(buffer, 0, size);
    if (available > 0)
        std::memcpy(buffer, stream.bytes.constData() + stream.pos, std::size_t(available));
    stream.pos += available;
    return std::size_t(available);
}

size_t writeStream(void* self, const void* buffer, size_t size)
{
    MemoryStream& stream = streamOf(self);
    const qsizetype end = stream.pos + qsizetype(size);
    if (end > stream.bytes.size())
        stream.bytes.resize(end);
    std::memcpy(stream.bytes.data() + stream.pos, buffer, size);
    stream.pos = end;
    return size;
}

struct Lib3dsDeleter {
    void operator()(Lib3dsIo* io) const { lib3ds_io_free(io); }
    void operator()(Lib3dsMesh* mesh) const { lib3ds_mesh_free(mesh); }
    void operator()(Lib3dsFile* file) const { lib3ds_file_free(file); }
};
template <typename T>
using Lib3dsPtr = std::unique_ptr<T, Lib3dsDeleter>;

// lib3ds indents a debug trace in a process-wide buffer on every chunk it enters,
// so two reads at the same time would write it together.
std::mutex& lib3dsReadMutex()
{
    static std::mutex mutex;
    return mutex;
}

float storedFloat(const QByteArray& bytes, qsizetype pos)
{
    return std::bit_cast<float>(qFromLittleEndian<quint32>(bytes.constData() + pos));
}

MeshObject toMeshObject(const Lib3dsMesh& mesh, const ObjectEntry& entry, const QByteArray& bytes)
{
    MeshObject object;
    object.name = QString::fromLatin1(entry.name);
    object.visible = !entry.hidden;
    object.vertices.reserve(mesh.points);
    // lib3ds mirrors the vertices of an object whose matrix mirrors; the planner works in the
    // coordinates as stored, so those come straight from the file.
    Lib3dsMatrix matrix;
    std::memcpy(matrix, mesh.matrix, sizeof matrix);
    if (mesh.points > 0 && lib3ds_matrix_det(matrix) < 0.0f) {
        const qsizetype first = entry.pointList + 2;
        for (Lib3dsDword i = 0; i < mesh.points; ++i) {
            const qsizetype pos = first + qsizetype(i) * 12;
            object.vertices.emplace_back(storedFloat(bytes, pos), storedFloat(bytes, pos + 4), storedFloat(bytes, pos + 8));
        }
    } else {
        for (Lib3dsDword i = 0; i < mesh.points; ++i) {
            const Lib3dsVector& p = mesh.pointL[i].pos;
            object.vertices.emplace_back(p[0], p[1], p[2]);
        }
    }
    object.texCoords.reserve(mesh.texels);
    for (Lib3dsDword i = 0; i < mesh.texels; ++i)
        object.texCoords.emplace_back(mesh.texelL[i][0], mesh.texelL[i][1]);
    object.faces.reserve(mesh.faces);
    for (Lib3dsDword i = 0; i < mesh.faces; ++i) {
        const Lib3dsWord* corners = mesh.faceL[i].points;
        object.faces.push_back({corners[0], corners[1], corners[2]});
    }
    return object;
}

// Why 3DS cannot hold the object as given, or an empty string.
QString unwritable(const MeshObject& object)
{
    const QByteArray name = object.name.toLatin1();
    if (name.size() > kMaxNameLength || name.contains('\0') || QString::fromLatin1(name) != object.name)
        return QStringLiteral("name \"%1\" is not up to %2 Latin-1 characters").arg(object.name).arg(kMaxNameLength);
    if (object.vertices.size() > kMaxListLength || object.faces.size() > kMaxListLength)
        return QStringLiteral("%1 has more than %2 vertices or faces").arg(object.name).arg(kMaxListLength);
    if (!object.texCoords.empty() && object.texCoords.size() != object.vertices.size())
        return QStringLiteral("%1 has texture coordinates that are not one per vertex").arg(object.name);
    for (const auto& face : object.faces)
        if (*std::max_element(face.begin(), face.end()) >= object.vertices.size())
            return QStringLiteral("%1 has a face that uses a vertex that does not exist").arg(object.name);
    return {};
}

Lib3dsMesh* toLib3ds(const MeshObject& object)
{
    Lib3dsMesh* mesh = lib3ds_mesh_new(object.name.toLatin1().constData());
    if (!mesh)
        return nullptr;
    Lib3dsPtr<Lib3dsMesh> owner(mesh);
    mesh->object_flags = object.visible ? 0 : LIB3DS_OBJECT_HIDDEN;
    if (!object.vertices.empty()) {
        if (!lib3ds_mesh_new_point_list(mesh, Lib3dsDword(object.vertices.size())))
            return nullptr;
        for (std::size_t i = 0; i < object.vertices.size(); ++i) {
            const QVector3D& v = object.vertices[i];
            mesh->pointL[i].pos[0] = v.x();
            mesh->pointL[i].pos[1] = v.y();
            mesh->pointL[i].pos[2] = v.z();
        }
    }
    if (!object.texCoords.empty()) {
        if (!lib3ds_mesh_new_texel_list(mesh, Lib3dsDword(object.texCoords.size())))
            return nullptr;
        for (std::size_t i = 0; i < object.texCoords.size(); ++i) {
            mesh->texelL[i][0] = object.texCoords[i].x();
            mesh->texelL[i][1] = object.texCoords[i].y();
        }
    }
    if (!object.faces.empty()) {
        if (!lib3ds_mesh_new_face_list(mesh, Lib3dsDword(object.faces.size())))
            return nullptr;
        for (std::size_t i = 0; i < object.faces.size(); ++i)
            for (int corner = 0; corner < 3; ++corner)
                mesh->faceL[i].points[corner] = Lib3dsWord(object.faces[i][corner]);
    }
    return owner.release();
}

} // namespace

std::optional<MeshData> read3ds(const QByteArray& bytes, QString* error)
{
    const auto fail = [error](const QString& message) -> std::optional<MeshData> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    std::vector<ObjectEntry> entries;
    try {
        entries = checkFile(bytes);
    } catch (const Malformed& malformed) {
        return fail(malformed.message);
    }

    MemoryStream stream{bytes};
    const Lib3dsPtr<Lib3dsIo> io(lib3ds_io_new(&stream, nullptr, seekStream, tellStream, readStream, nullptr));
    if (!io)
        return fail(QStringLiteral("3DS reader: out of memory"));
    MeshData mesh;
    mesh.reserve(entries.size());
    const std::lock_guard lock(lib3dsReadMutex());
    for (const ObjectEntry& entry : entries) {
        const Lib3dsPtr<Lib3dsMesh> object(lib3ds_mesh_new(entry.name.constData()));
        if (!object)
            return fail(QStringLiteral("3DS reader: out of memory"));
        lib3ds_io_seek(io.get(), long(entry.triObject), LIB3DS_SEEK_SET);
        if (!lib3ds_mesh_read(object.get(), io.get()))
            return fail(QStringLiteral("3DS object \"%1\" could not be read").arg(QString::fromLatin1(entry.name)));
        mesh.push_back(toMeshObject(*object, entry, bytes));
    }
    return mesh;
}

// A mesh 3DS cannot hold (a name over 63 Latin-1 characters, more than 65535 vertices or
// faces in an object, texture coordinates not one per vertex, a face index out of range)
// gives an empty array, which read3ds rejects.
QByteArray write3ds(const MeshData& mesh)
{
    for (const MeshObject& object : mesh) {
        if (const QString why = unwritable(object); !why.isEmpty()) {
            qWarning("write3ds: %s", qPrintable(why));
            return {};
        }
    }
    const Lib3dsPtr<Lib3dsFile> file(lib3ds_file_new());
    if (!file)
        return {};
    // Chained by hand: lib3ds_file_insert_mesh sorts by name, and the file keeps the given order.
    Lib3dsMesh** tail = &file->meshes;
    for (const MeshObject& object : mesh) {
        Lib3dsMesh* converted = toLib3ds(object);
        if (!converted)
            return {};
        *tail = converted;
        tail = &converted->next;
    }

    MemoryStream stream;
    const Lib3dsPtr<Lib3dsIo> io(lib3ds_io_new(&stream, nullptr, seekStream, tellStream, nullptr, writeStream));
    if (!io || !lib3ds_file_write(file.get(), io.get()))
        return {};
    if (stream.bytes.size() > kMaxFileSize) {
        qWarning("write3ds: the file would be larger than %lld bytes", static_cast<long long>(kMaxFileSize));
        return {};
    }
    return stream.bytes;
}

} // namespace duxo::engine
