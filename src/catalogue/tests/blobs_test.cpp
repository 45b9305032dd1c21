/*
 * Tests how the catalogue loads pictures and meshes from blob fields, on tables filled by
 * CatalogueFixture. decodeJpeg is checked on valid, cut, damaged and oversized data. The picture
 * loaders and JpgImage are checked on the current record of a dataset, including JpgImage's reuse
 * of decoded idents. The 3DS loader is checked for finding records by ident prefix, reporting
 * failures in German or English, and caching parses. Every blob is made with Qt's image writers or
 * engine::write3ds, so each record's expected content is known.
 */
#include "fixture.h"

#include "catalogue/blobs.h"
#include "catalogue/jpg_image.h"
#include "catalogue/queries.h"

#include "engine/mesh3ds.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <random>

namespace duxo::catalogue {
namespace {

using test::CatalogueFixture;

// Encodes with Qt's image writer into a byte array; a failed save fails the calling test through
// EXPECT_TRUE.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

QImage picture(int width, int height, QColor colour)
{
    // A flat colour in RGB888, so decoded pixels can be compared with the colour that was given.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// Busy enough that most of the file is scan data, so a cut lands in the middle of the picture.
QImage pattern(int side)
{
    // Red follows x, green follows y and blue is the low byte of x*y. For side 256, red and green
    // each run through every value.
    QImage image(side, side, QImage::Format_RGB888);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgb(x, y, (x * y) & 255));
    }
    return image;
}

TEST(CatalogueJpeg, DecodesValidAndRefusesDamagedData)
{
    const QByteArray jpeg = encoded(picture(64, 48, QColor(200, 40, 40)), "JPG");
    QString error;
    const std::optional<QImage> image = decodeJpeg(jpeg, &error);
    ASSERT_TRUE(image) << error.toStdString();
    EXPECT_EQ(image->size(), QSize(64, 48));
    EXPECT_EQ(image->format(), QImage::Format_RGB888);
    // JPEG is lossy, so each channel only has to lie within 8 of the flat colour.
    EXPECT_NEAR(qRed(image->pixel(10, 10)), 200, 8);
    EXPECT_NEAR(qGreen(image->pixel(10, 10)), 40, 8);

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray hugeHeader = jpeg;
    // Start-of-frame height and width (after FFC0 and its length and precision): claim 60000 x 60000.
    const qsizetype sof = hugeHeader.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    hugeHeader[sof + 5] = char(0xEA);
    hugeHeader[sof + 6] = char(0x60);
    hugeHeader[sof + 7] = char(0xEA);
    hugeHeader[sof + 8] = char(0x60);
    // The undamaged busy picture must decode, so any later failure on it comes from the damage
    // done.
    const QByteArray busy = encoded(pattern(256), "JPG");
    ASSERT_TRUE(decodeJpeg(busy));
    // Each case must fail and give a reason: cuts at three quarters, at half and at 20 bytes, no
    // bytes, one byte repeated, a BMP file, and a header claiming a huge size.
    const Case bad[] = {
        {"cut in the scan data", busy.left(busy.size() * 3 / 4)},
        {"cut in the header", jpeg.left(jpeg.size() / 2)},
        {"header only", jpeg.left(20)},
        {"empty", QByteArray()},
        {"garbage", QByteArray(500, '\x5A')},
        {"bitmap", encoded(picture(8, 8, Qt::blue), "BMP")},
        {"oversized", hugeHeader},
    };
    for (const Case& c : bad) {
        QString reason;
        EXPECT_FALSE(decodeJpeg(c.bytes, &reason)) << c.what;
        EXPECT_FALSE(reason.isEmpty()) << c.what;
    }
    // Every cut of a real file: never a crash, never a half-grey picture.
    for (qsizetype length = 0; length < jpeg.size() - 2; length += 7)
        EXPECT_FALSE(decodeJpeg(jpeg.left(length))) << length;
    // Damaged bytes anywhere: a picture of the right size or none, never a crash.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = busy;
        for (int hit = 0; hit < 4; ++hit)
            damaged[random() % damaged.size()] = char(random());
        // Decoding may succeed or fail; only a success is checked, and it must keep the full 256
        // by 256 size.
        if (const std::optional<QImage> decoded = decodeJpeg(damaged)) {
            EXPECT_EQ(decoded->size(), QSize(256, 256));
        }
    }
}

class CatalogueBlobs : public ::testing::Test {
protected:
    // Three THUMB, five TEXTURE and four MESH records are inserted before fixture.open(db), and
    // the datasets are opened afterwards, so they see every row.
    void SetUp() override
    {
        const auto thumb = [this](const char* ident, const QVariant& bytes) {
            fixture.insert(QStringLiteral("THUMB"),
                           {{QStringLiteral("IDENT"), QString::fromLatin1(ident)}, {QStringLiteral("THUMB"), bytes}});
        };
        thumb("U60", encoded(picture(32, 24, Qt::green), "JPG"));
        thumb("crPAN", encoded(picture(32, 32, Qt::white), "BMP"));
        // Bytes that no decoder accepts, for the failure paths of both picture loaders.
        thumb("BROKEN", QByteArray("not a picture"));

        const auto texture = [this](const char* ident, const QVariant& bytes) {
            fixture.insert(QStringLiteral("TEXTURE"),
                           {{QStringLiteral("IDENT"), QString::fromLatin1(ident)}, {QStringLiteral("JPG"), bytes}});
        };
        texture("EICHE", encoded(picture(16, 16, QColor(150, 100, 50)), "JPG"));
        texture("WEISS", encoded(picture(8, 4, Qt::white), "JPG"));
        // A NULL field rather than empty bytes.
        texture("LEER", QVariant());
        texture("KAPUTT", QByteArray::fromHex("ffd8ff20676172626167650a"));
        texture("BITMAP", encoded(picture(4, 4, Qt::red), "BMP"));

        const auto mesh = [this](const char* ident, const QByteArray& bytes) {
            fixture.insert(QStringLiteral("MESH"),
                           {{QStringLiteral("IDENT"), QString::fromLatin1(ident)}, {QStringLiteral("3DS"), bytes}});
        };
        // Each mesh holds one object whose name tells which record was loaded. F_TU60_ART and
        // F_TU60_PLAN share the prefix F_TU60.
        mesh("K_60", engine::write3ds({objectNamed("K_60")}));
        mesh("F_TU60_ART", engine::write3ds({objectNamed("art")}));
        mesh("F_TU60_PLAN", engine::write3ds({objectNamed("plan")}));
        mesh("F_BAD", QByteArray::fromHex("4d4d100000006e6f74207265616c6c79"));
        fixture.open(db);
        for (Dataset* dataset : {&thumbs, &textures, &meshes})
            ASSERT_TRUE(dataset->open());
    }

    static engine::MeshObject objectNamed(const char* name)
    {
        engine::MeshObject object;
        object.name = QString::fromLatin1(name);
        // A single triangle, the smallest mesh that has a face.
        object.vertices = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}};
        object.faces = {{0, 1, 2}};
        return object;
    }

    // Loads with the messages in German ("D") or English ("E").
    std::optional<engine::MeshData> load(const char* ident, QStringList& messages, MeshCache* cache = nullptr,
                                         char sprache = 'D')
    {
        // The callback receives every message in both languages and keeps the one sprache selects;
        // the cache is optional.
        return LADE3DSFROMADOBLOB(
            meshes, QString::fromLatin1(ident), QStringLiteral("3DS"),
            [&messages, sprache](const QString& de, const QString& en) { messages << (sprache == 'E' ? en : de); },
            cache);
    }

    CatalogueFixture fixture;
    Database db;
    // Three datasets on the one Database, built from the same specs as in the application.
    Dataset thumbs{db, QStringLiteral("queryTHUMB"), queryTHUMBSpec()};
    Dataset textures{db, QStringLiteral("queryTEXTURE"), queryTEXTURESpec()};
    Dataset meshes{db, QStringLiteral("queryMESH"), queryMESHSpec()};
};

TEST_F(CatalogueBlobs, PictureLoadersReadTheCurrentRecordAndReportFailures)
{
    // locate makes the found record current, and the loaders read the named field of that record.
    ASSERT_TRUE(thumbs.locate(QStringLiteral("IDENT"), QStringLiteral("U60")));
    const ImageResult thumb = LADEJPGFROMADOBLOB(thumbs, QStringLiteral("THUMB"));
    ASSERT_TRUE(thumb.ok()) << thumb.error.toStdString();
    EXPECT_EQ(thumb.image.size(), QSize(32, 24));

    ASSERT_TRUE(thumbs.locate(QStringLiteral("IDENT"), QStringLiteral("crPAN")));
    const ImageResult cursor = LADEBMPFROMADOBLOB(thumbs, QStringLiteral("THUMB"));
    ASSERT_TRUE(cursor.ok()) << cursor.error.toStdString();
    EXPECT_EQ(cursor.image.size(), QSize(32, 32));
    // The JPEG loader refuses the BMP bytes that the BMP loader has just accepted.
    EXPECT_FALSE(LADEJPGFROMADOBLOB(thumbs, QStringLiteral("THUMB")).ok()) << "a bitmap is no JPEG";

    ASSERT_TRUE(thumbs.locate(QStringLiteral("IDENT"), QStringLiteral("BROKEN")));
    // Both loaders fail on the unreadable bytes and leave the image null.
    for (const ImageResult& result : {LADEJPGFROMADOBLOB(thumbs, QStringLiteral("THUMB")),
                                      LADEBMPFROMADOBLOB(thumbs, QStringLiteral("THUMB"))}) {
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.image.isNull());
    }
}

TEST_F(CatalogueBlobs, JpgImageFollowsTheCurrentRecordAndDecodesEachIdentOnce)
{
    // picture() follows the current record of `textures`, and decodeCount tells real decodes apart
    // from reused results.
    JpgImage image(textures);
    ASSERT_TRUE(textures.locate(QStringLiteral("IDENT"), QStringLiteral("EICHE")));
    EXPECT_EQ(image.picture().size(), QSize(16, 16));
    EXPECT_EQ(image.decodeCount(), 1);

    // Failed lookup: still the same record, the same picture, nothing decoded.
    EXPECT_FALSE(textures.locate(QStringLiteral("IDENT"), QStringLiteral("NICHTDA")));
    EXPECT_EQ(image.picture().size(), QSize(16, 16));
    // Locating the record it stands on changes nothing either.
    ASSERT_TRUE(textures.locate(QStringLiteral("IDENT"), QStringLiteral("EICHE")));
    EXPECT_EQ(image.picture().size(), QSize(16, 16));
    // Three picture() calls on EICHE, yet still one decode.
    EXPECT_EQ(image.decodeCount(), 1);

    ASSERT_TRUE(textures.locate(QStringLiteral("IDENT"), QStringLiteral("WEISS")));
    EXPECT_EQ(image.picture().size(), QSize(8, 4));
    ASSERT_TRUE(textures.locate(QStringLiteral("IDENT"), QStringLiteral("EICHE")));
    EXPECT_EQ(image.picture().size(), QSize(16, 16));
    // Returning to EICHE reuses its picture: two idents, two decodes.
    EXPECT_EQ(image.decodeCount(), 2);

    // A NULL field and undecodable bytes both give a null picture.
    for (const char* empty : {"LEER", "KAPUTT"}) {
        ASSERT_TRUE(textures.locate(QStringLiteral("IDENT"), QString::fromLatin1(empty)));
        EXPECT_TRUE(image.picture().isNull()) << empty;
    }
    ASSERT_TRUE(textures.locate(QStringLiteral("IDENT"), QStringLiteral("BITMAP")));
    EXPECT_EQ(image.picture().size(), QSize(4, 4)) << "other picture formats of the field are shown too";

    // A re-read dataset may hold other pictures: they are decoded afresh.
    const int before = image.decodeCount();
    // After requery, idents already seen are decoded again, so EICHE adds one more decode.
    ASSERT_TRUE(textures.requery());
    ASSERT_TRUE(textures.locate(QStringLiteral("IDENT"), QStringLiteral("EICHE")));
    EXPECT_EQ(image.picture().size(), QSize(16, 16));
    EXPECT_EQ(image.decodeCount(), before + 1);
    // After close there is no current record, so the picture is null.
    textures.close();
    EXPECT_TRUE(image.picture().isNull());
}

TEST_F(CatalogueBlobs, MeshLoaderFindsByPrefixAndNeverLoadsAnotherRecordsMesh)
{
    QStringList messages;
    // F_TU60 is only a prefix. queryMESH orders by IDENT, so F_TU60_ART comes before F_TU60_PLAN
    // and is the one loaded.
    std::optional<engine::MeshData> mesh = load("F_TU60", messages);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(messages.isEmpty()) << "a beginning of longer idents loads the first of them silently";
    ASSERT_EQ(mesh->size(), 1u);
    EXPECT_EQ(mesh->front().name, u"art");

    mesh = load("K_60", messages);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->front().name, u"K_60");

    // With no match the loader gives one message and returns nothing, rather than the mesh of
    // whatever record is current.
    mesh = load("X_NONE", messages);
    EXPECT_EQ(messages, QStringList{"X_NONE not found!"});
    EXPECT_FALSE(mesh) << "not the mesh of the record the query stands on";
}

TEST_F(CatalogueBlobs, UnreadableMeshGivesOneMessageInTheLanguageAndNoMesh)
{
    QStringList messages;
    EXPECT_FALSE(load("F_BAD", messages));
    // The language flag only chooses the message text; both loads fail.
    EXPECT_EQ(messages, QStringList{"F_BAD > Stream nicht lesbar"});
    messages.clear();
    EXPECT_FALSE(load("F_BAD", messages, nullptr, 'E'));
    EXPECT_EQ(messages, QStringList{"F_BAD > stream not readable"});
}

TEST_F(CatalogueBlobs, MeshCacheParsesEachRecordOnceAndHandsOutCopies)
{
    MeshCache cache;
    QStringList messages;
    std::optional<engine::MeshData> first = load("F_TU60_PLAN", messages, &cache);
    ASSERT_TRUE(first);
    // Changing the returned copy must not reach the cache.
    first->front().name = QStringLiteral("changed by the caller");
    // A prefix that leads to the same record hits the cache: the original name comes back and
    // there is still one parse.
    const std::optional<engine::MeshData> second = load("F_TU60_P", messages, &cache);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->front().name, u"plan");
    EXPECT_EQ(cache.parseCount(), 1);

    // F_BAD is parsed once, bringing the count to 2, and its cached failure still produces a
    // message on both loads.
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(load("F_BAD", messages, &cache));
    EXPECT_EQ(cache.parseCount(), 2);
    EXPECT_EQ(messages.size(), 2) << "a cached failure is still reported each time";

    // After requery, F_TU60_PLAN is parsed again, bringing the count to 3.
    ASSERT_TRUE(meshes.requery());
    ASSERT_TRUE(load("F_TU60_PLAN", messages, &cache));
    EXPECT_EQ(cache.parseCount(), 3);
}

} // namespace
} // namespace duxo::catalogue
