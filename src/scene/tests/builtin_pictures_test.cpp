// The built-in pictures are drawn by the build and embedded; what the planner reads must be exactly what
// the drawings make, pixel for pixel and in the same format.
#include "scene/builtin_drawings.h"
#include "scene/builtin_pictures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace duxo::scene::builtin {
namespace {

TEST(BuiltinPictures, EmbeddedPicturesAreThoseTheDrawingsMake)
{
    const struct {
        const char* name;
        QImage (*embedded)();
    } pictures[] = {
        {"grid", grid},   {"lightspot", lightSpot}, {"window", window},
        {"hud", hud},     {"endlessfloor", endlessFloor}, {"shelf", shelf},
        {"black", black}, {"floorreflection", floorReflection}, {"blank", blank},
    };
    ASSERT_EQ(std::size(pictures), drawings().size());
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const auto drawing = std::find_if(drawings().begin(), drawings().end(),
                                          [&](const Drawing& d) { return qstrcmp(d.name, picture.name) == 0; });
        ASSERT_NE(drawing, drawings().end());
        const QImage expected = drawing->draw();
        const QImage embedded = picture.embedded();
        ASSERT_FALSE(embedded.isNull());
        EXPECT_EQ(embedded.format(), expected.format());
        EXPECT_EQ(embedded, expected);
        // Shared, as the materials and the texture cache expect: the same picture every time.
        EXPECT_EQ(picture.embedded().cacheKey(), embedded.cacheKey());
    }
}

TEST(BuiltinPictures, RawPicturesReadBackOnlyWhenWhole)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 40));
    picture.setPixel(2, 1, qRgba(1, 2, 3, 4));
    const QByteArray raw = encodeRaw(picture);

    const auto* bytes = reinterpret_cast<const uchar*>(raw.constData());
    EXPECT_EQ(decodeRaw(bytes, raw.size()), picture);
    // Lines that do not lie on whole pixels are read from a copy.
    QByteArray shifted(raw.size() + 1, '\0');
    std::memcpy(shifted.data() + 1, raw.constData(), std::size_t(raw.size()));
    EXPECT_EQ(decodeRaw(reinterpret_cast<const uchar*>(shifted.constData()) + 1, raw.size()), picture);

    EXPECT_TRUE(decodeRaw(bytes, raw.size() - 1).isNull());
    EXPECT_TRUE(decodeRaw(bytes, 8).isNull());
    EXPECT_TRUE(decodeRaw(nullptr, 0).isNull());
    QByteArray badFormat = raw;
    badFormat[8] = char(QImage::NImageFormats);
    EXPECT_TRUE(decodeRaw(reinterpret_cast<const uchar*>(badFormat.constData()), badFormat.size()).isNull());
}

} // namespace
} // namespace duxo::scene::builtin
