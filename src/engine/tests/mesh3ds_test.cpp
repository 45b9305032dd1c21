/*
 * Tests the 3DS mesh reader and writer. Written meshes must read back bit for bit, and the writer
 * must be deterministic and refuse meshes the format cannot hold. The reader must reject
 * truncated, malformed and random input with a non-empty reason, skip chunks that are not mesh
 * objects, and ignore an object's matrix. Small helpers assemble 3DS chunks by hand as
 * little-endian bytes, so the tests can build files the writer never produces.
 */
#include "engine/mesh3ds.h"

#include <lib3ds/chunk.h>

#include <QtEndian>

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>

using namespace duxo::engine;

namespace {

// Hand-made 3DS pieces, for files the writer would never produce.
QByteArray word(quint16 value)
{
    // Writes a 16-bit value as two little-endian bytes.
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray dword(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray real(float value)
{
    // Writes a float as the little-endian bytes of its bit pattern, so values are stored exactly.
    return dword(std::bit_cast<quint32>(value));
}

QByteArray cstring(const char* text)
{
    // Keeps the terminating zero byte: cstring("A") gives 2 bytes.
    return QByteArray(text, qsizetype(std::strlen(text)) + 1);
}

QByteArray chunk(quint16 id, const QByteArray& body)
{
    // Gives a chunk header of a 16-bit id and a 32-bit length, where the length counts the 6
    // header bytes as well. An empty body gives length 6.
    return word(id) + dword(quint32(6 + body.size())) + body;
}

QByteArray pointArray(const std::vector<QVector3D>& points)
{
    // Writes the vertex count as a 16-bit word, then 12 bytes per point.
    QByteArray body = word(quint16(points.size()));
    for (const QVector3D& p : points)
        body += real(p.x()) + real(p.y()) + real(p.z());
    return chunk(LIB3DS_POINT_ARRAY, body);
}

QByteArray faceArray(const std::vector<std::array<quint16, 3>>& faces, const QByteArray& parts = {})
{
    // Writes the face count, then 8 bytes per face: three vertex indices and a flags word of 0.
    // Sub-chunks in parts go inside the face chunk after the list.
    QByteArray body = word(quint16(faces.size()));
    for (const auto& f : faces)
        body += word(f[0]) + word(f[1]) + word(f[2]) + word(0);
    return chunk(LIB3DS_FACE_ARRAY, body + parts);
}

QByteArray triangle()
{
    // Gives three vertices and one face using all of them, which makes a minimal valid triangle
    // mesh.
    return pointArray({{0, 0, 0}, {100, 0, 0}, {0, -100, 50}}) + faceArray({{0, 1, 2}});
}

QByteArray namedObject(const char* name, const QByteArray& triObject, const QByteArray& extra = {})
{
    // Puts the name string first, then the triangle-object chunk, then any extra sub-chunks, all
    // inside the named-object chunk.
    return chunk(LIB3DS_NAMED_OBJECT, cstring(name) + chunk(LIB3DS_N_TRI_OBJECT, triObject) + extra);
}

QByteArray file(const QByteArray& objects)
{
    // Wraps the objects as a whole file: the magic chunk holding a version chunk and the mesh-data
    // chunk.
    return chunk(LIB3DS_M3DMAGIC, chunk(LIB3DS_M3D_VERSION, dword(3)) + chunk(LIB3DS_MDATA, objects));
}

// Floats compared bit for bit: the file's numbers come back exactly.
template <typename V>
bool sameBits(const std::vector<V>& a, const std::vector<V>& b)
{
    // Skips memcmp when the vectors are empty, because data() may then be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(V)) == 0);
}

void expectSame(const MeshData& expected, const MeshData& actual)
{
    // Stops at a count mismatch so the loop below never indexes past the shorter list.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Labels every failure inside this iteration with the object's name.
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(expected[i].name, actual[i].name);
        EXPECT_EQ(expected[i].visible, actual[i].visible);
        EXPECT_TRUE(sameBits(expected[i].vertices, actual[i].vertices));
        EXPECT_TRUE(sameBits(expected[i].texCoords, actual[i].texCoords));
        EXPECT_EQ(expected[i].faces, actual[i].faces);
    }
}

// A front modelled at 100 cm: one object per side with the names fitting looks for,
// a measuring object that stays hidden, a handle without mapping. Not in name order.
MeshData sampleMesh()
{
    MeshObject front{QStringLiteral("F_TUVH_T1"),
                     {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}},
                     {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                     {{0, 1, 2}, {0, 2, 3}}};
    MeshObject side{QStringLiteral("F_TULR_T2"),
                    {{100, 0, 0}, {100, -2.5f, 0}, {100, -2.5f, 100}, {100, 0, 100}},
                    {{0, 0}, {0.025f, 0}, {0.025f, 1}, {0, 1}},
                    {{0, 1, 2}, {0, 2, 3}}};
    MeshObject measure{QStringLiteral("_TUMASS"), {{0, 0, 0}, {100, -100, 100}, {50, -57.25f, 44.4f}}, {}, {{0, 1, 2}}};
    measure.visible = false;
    MeshObject handle{QStringLiteral("ALLERGRIFF"), {{45, -3, 80}, {55, -3, 80}, {50, -5, 90}}, {}, {{2, 1, 0}}};
    // This name is 63 characters long, the longest the writer accepts (64 is rejected below). The
    // object also has no vertices, texture coordinates or faces.
    MeshObject longest{QString(63, QLatin1Char('N')), {}, {}, {}};
    return {front, side, measure, handle, longest};
}

TEST(Mesh3ds, WrittenMeshReadsBackIdenticallyAndDeterministically)
{
    const MeshData mesh = sampleMesh();
    const QByteArray bytes = write3ds(mesh);
    ASSERT_FALSE(bytes.isEmpty());
    // Two writes of the same mesh must give identical bytes.
    EXPECT_EQ(bytes, write3ds(mesh));

    QString error;
    const auto back = read3ds(bytes, &error);
    ASSERT_TRUE(back) << error.toStdString();
    expectSame(mesh, *back);
}

// Each case breaks one rule on an otherwise valid object. The writer signals refusal by returning
// empty bytes, and the valid object itself must still be written.
TEST(Mesh3ds, MeshesThatThreeDsCannotHoldAreNotWritten)
{
    const MeshObject valid{QStringLiteral("K_T"), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {{0, 1, 2}}};
    auto with = [&](auto change) {
        MeshObject object = valid;
        change(object);
        return MeshData{object};
    };
    const std::vector<std::pair<const char*, MeshData>> cases = {
        {"name over 63 bytes", with([](MeshObject& o) { o.name = QString(64, QLatin1Char('N')); })},
        {"name outside Latin-1", with([](MeshObject& o) { o.name = QStringLiteral("F_TU\u20AC"); })},
        {"texture coordinates not per vertex", with([](MeshObject& o) { o.texCoords = {{0, 0}}; })},
        {"face index out of range", with([](MeshObject& o) { o.faces.push_back({0, 1, 3}); })},
        {"65536 vertices", with([](MeshObject& o) { o.vertices.resize(65536); })},
    };
    for (const auto& [label, mesh] : cases)
        EXPECT_TRUE(write3ds(mesh).isEmpty()) << label;
    EXPECT_FALSE(write3ds({valid}).isEmpty());
}

// Every prefix shorter than the full file fails with a message, from zero bytes up to one byte
// short.
TEST(Mesh3ds, EveryTruncationIsRejected)
{
    const QByteArray bytes = write3ds(sampleMesh());
    ASSERT_FALSE(bytes.isEmpty());
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        QString error;
        EXPECT_FALSE(read3ds(bytes.left(length), &error)) << "length " << length;
        EXPECT_FALSE(error.isEmpty()) << "length " << length;
    }
}

TEST(Mesh3ds, HostileFilesAreRejectedWithAReason)
{
    // The top chunk claims 0xFFFFFFFF bytes, more than the input holds.
    const QByteArray hugeTop = word(LIB3DS_M3DMAGIC) + dword(0xFFFFFFFFu) + chunk(LIB3DS_MDATA, {});
    // The child's length exceeds what is left of its parent.
    const QByteArray hugeChild = chunk(LIB3DS_M3DMAGIC, word(LIB3DS_MDATA) + dword(0xFFFFFFF0u) + QByteArray(32, '\0'));
    // The triangle-object chunk has length 0, smaller than its own 6-byte header.
    const QByteArray zeroSized = file(chunk(LIB3DS_NAMED_OBJECT, cstring("A") + word(LIB3DS_N_TRI_OBJECT) + dword(0)));
    // Three stray bytes follow the triangle, too few to form a chunk header.
    const QByteArray partialHeader = file(namedObject("A", triangle() + QByteArray(3, '\x41')));
    const QByteArray overlongList =
        file(namedObject("A", chunk(LIB3DS_POINT_ARRAY, word(0xFFFF) + real(1) + real(2) + real(3))));
    const QByteArray faceOutOfRange =
        file(namedObject("A", pointArray({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}) + faceArray({{0, 1, 3}})));
    const QByteArray facesWithoutVertices = file(namedObject("A", faceArray({{0, 0, 0}})));
    const QByteArray materialGroupOutOfRange = file(namedObject(
        "A", pointArray({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})
                 + faceArray({{0, 1, 2}}, chunk(LIB3DS_MSH_MAT_GROUP, cstring("WOOD") + word(1) + word(7)))));
    const QByteArray texelsNotPerVertex =
        file(namedObject("A", triangle() + chunk(LIB3DS_TEX_VERTS, word(2) + real(0) + real(0) + real(1) + real(1))));
    const QByteArray twoVertexLists = file(namedObject("A", triangle() + pointArray({{0, 0, 0}})));
    // 64 name bytes come before the terminator, one more than the writer allows, so the reader
    // reports the name as not terminated.
    const QByteArray unterminatedName = file(chunk(LIB3DS_NAMED_OBJECT, QByteArray(64, 'N') + QByteArray(1, '\0')));
    // A matrix needs 12 floats (see the mirrored test), and this one has 1.
    const QByteArray shortMatrix = file(namedObject("A", triangle() + chunk(LIB3DS_MESH_MATRIX, real(1))));

    const std::vector<std::tuple<const char*, QByteArray, const char*>> cases = {
        {"empty", QByteArray(), "empty"},
        {"a PNG", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a 3DS file"},
        {"huge top chunk", hugeTop, "truncated"},
        {"huge child chunk", hugeChild, "does not fit"},
        {"zero-sized chunk", zeroSized, "less than its header"},
        {"partial header", partialHeader, "partial chunk header"},
        {"list longer than chunk", overlongList, "contents need"},
        {"face index out of range", faceOutOfRange, "vertex that does not exist"},
        {"faces without vertices", facesWithoutVertices, "vertex that does not exist"},
        {"material group out of range", materialGroupOutOfRange, "face that does not exist"},
        {"texels not per vertex", texelsNotPerVertex, "not one per vertex"},
        {"two vertex lists", twoVertexLists, "more than one vertex list"},
        {"unterminated name", unterminatedName, "not terminated"},
        {"short matrix", shortMatrix, "contents need"},
    };
    for (const auto& [label, bytes, reason] : cases) {
        QString error;
        EXPECT_FALSE(read3ds(bytes, &error)) << label;
        // Each reason is matched as a substring of the error text, so wording around it may
        // change.
        EXPECT_TRUE(error.contains(QLatin1String(reason))) << label << ": " << error.toStdString();
    }
}

TEST(Mesh3ds, ChunksOtherThanMeshObjectsAreSkipped)
{
    const QByteArray material = chunk(LIB3DS_MAT_ENTRY, chunk(LIB3DS_MAT_NAME, cstring("EICHE")));
    // A named object holding a camera rather than a triangle mesh must not produce a mesh object.
    const QByteArray camera = chunk(LIB3DS_NAMED_OBJECT, cstring("CAM") + chunk(LIB3DS_N_CAMERA, QByteArray(32, '\0')));
    const QByteArray unknownInMesh = chunk(0x4999, QByteArray(5, '\x7f'));
    // The keyframer section's contents would not parse, so the test passes only if the whole
    // section is skipped.
    const QByteArray keyframer = chunk(LIB3DS_KFDATA, chunk(LIB3DS_OBJECT_NODE_TAG, QByteArray(3, '\xff')));
    const QByteArray bytes = chunk(LIB3DS_M3DMAGIC,
                                   chunk(LIB3DS_MDATA, material + camera + namedObject("K_T", triangle() + unknownInMesh))
                                       + keyframer);

    QString error;
    const auto mesh = read3ds(bytes, &error);
    ASSERT_TRUE(mesh) << error.toStdString();
    ASSERT_EQ(mesh->size(), 1u);
    EXPECT_EQ(mesh->front().name, QStringLiteral("K_T"));
    EXPECT_EQ(mesh->front().vertices.size(), 3u);
}

// lib3ds mirrors the vertices of an object whose matrix has a negative determinant;
// the planner wants them as stored.
TEST(Mesh3ds, MirroredObjectKeepsItsStoredCoordinates)
{
    // Twelve floats: a 3 × 3 matrix with x negated, so its determinant is negative, followed by a
    // translation of 30 in x.
    QByteArray matrix;
    for (float value : {-1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 30.f, 0.f, 0.f})
        matrix += real(value);
    const QByteArray bytes = file(namedObject("F_TU_T1", triangle() + chunk(LIB3DS_MESH_MATRIX, matrix)));

    const auto mesh = read3ds(bytes);
    ASSERT_TRUE(mesh);
    const std::vector<QVector3D> stored{{0, 0, 0}, {100, 0, 0}, {0, -100, 50}};
    // The vertices come back exactly as stored, neither mirrored nor moved.
    EXPECT_TRUE(sameBits(stored, mesh->front().vertices));
}

TEST(Mesh3ds, MutatedAndRandomBytesNeverBreakTheReader)
{
    const QByteArray valid = write3ds(sampleMesh());
    // A fixed seed makes every run feed the same bytes, so a failure can be reproduced.
    std::mt19937 random(20240517);
    // A failed read must explain itself. A successful one must keep the invariants the rest of the
    // engine relies on: texture coordinates are absent or one per vertex, and every face index
    // names an existing vertex.
    auto check = [](const QByteArray& bytes) {
        QString error;
        const auto mesh = read3ds(bytes, &error);
        if (!mesh) {
            EXPECT_FALSE(error.isEmpty());
            return;
        }
        for (const MeshObject& object : *mesh) {
            EXPECT_TRUE(object.texCoords.empty() || object.texCoords.size() == object.vertices.size());
            for (const auto& face : object.faces)
                for (std::uint32_t index : face)
                    EXPECT_LT(index, object.vertices.size());
        }
    };
    for (int round = 0; round < 2000; ++round) {
        QByteArray mutated = valid;
        // Overwrites one to four random bytes of the valid file.
        for (int flips = 1 + int(random() % 4); flips > 0; --flips)
            mutated[random() % mutated.size()] = char(random());
        check(mutated);

        // Random buffers of 0 to 299 bytes.
        QByteArray garbage(qsizetype(random() % 300), '\0');
        for (char& c : garbage)
            c = char(random());
        if (round % 2 && garbage.size() >= 6)
            garbage.replace(0, 6, word(LIB3DS_M3DMAGIC) + dword(quint32(garbage.size())));
        check(garbage);
    }
}

} // namespace
