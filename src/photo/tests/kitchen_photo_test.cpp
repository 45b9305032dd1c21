// The kitchen handed to the tracer as the 3D view shows it, and `duxo-plan photo` on a saved plan.
#include "engine/nodes.h"
#include "exports/tests/sample_plan.h"
#include "photo/kitchen_scene.h"
#include "photo/photo_job.h"
#include "planner/state.h"
#include "printing/pages.h"
#include "views/presets.h"
#include "views/view_modes.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace duxo;
using exports::test::duxoPlan;
using exports::test::SamplePlan;

namespace {

// Counts triangles, not materials: a matching material used by many triangles counts once per
// triangle. A result above zero means some geometry uses such a material.
int count(const photo::PhotoScene& s, const std::function<bool(const photo::SurfaceMaterial&)>& test)
{
    int n = 0;
    for (const int m : s.triangleMaterial)
        n += test(s.materials[std::size_t(m)]);
    return n;
}

bool isPortal(const photo::SurfaceMaterial& m)
{
    return m.portal;
}

bool isLamp(const photo::SurfaceMaterial& m)
{
    // Openings that give light are emitters too; leaving them out makes this count only real
    // lamps.
    return m.kind == photo::SurfaceKind::Emitter && !m.portal;
}

} // namespace

TEST(KitchenPhoto, theSceneIsTheViewsWithItsLight)
{
    SamplePlan plan;
    planner::Planner& p = plan.planner.p;
    // Daylight is expected to come without a note, with more than a thousand triangles, an enabled
    // sun with a positive y in `towards`, textured materials and metal.
    const photo::KitchenScene day = photo::kitchenScene(p, photo::Lighting::Daylight);
    EXPECT_FALSE(day.note);
    EXPECT_GT(day.scene.triangles.size(), 1000u);
    EXPECT_GT(count(day.scene, isPortal), 0) << "the window's pane opens to the sky";
    EXPECT_EQ(count(day.scene, isLamp), 0);
    EXPECT_TRUE(day.scene.sun.enabled);
    EXPECT_GT(day.scene.sun.towards.y, 0.0f);
    EXPECT_GT(count(day.scene, [](const photo::SurfaceMaterial& m) { return m.texture >= 0; }), 0);
    EXPECT_GT(count(day.scene, [](const photo::SurfaceMaterial& m) { return m.kind == photo::SurfaceKind::Metal; }), 0)
        << "steel and chrome of the appliances and handles";
    // Taken from the 3D camera, and the planning view is back as it was.
    EXPECT_EQ(p.currentCamera, p.nodes.camAUF);
    const QVector3D eye = p.nodes.cam3D->absolutePosition();
    EXPECT_NEAR(day.scene.camera.position.x, eye.x(), 1e-3);
    EXPECT_NEAR(day.scene.camera.position.z, eye.z(), 1e-3);

    // Cloudy light keeps the scene but turns the sun off; artificial light turns the sun off and
    // brings lamps in.
    const photo::KitchenScene cloudy = photo::kitchenScene(p, photo::Lighting::Cloudy);
    EXPECT_FALSE(cloudy.scene.sun.enabled);
    const photo::KitchenScene night = photo::kitchenScene(p, photo::Lighting::Artificial);
    EXPECT_GT(count(night.scene, isLamp), 0);
    EXPECT_FALSE(night.scene.sun.enabled);

    // A small picture of it is lit.
    photo::Tracer tracer(day.scene);
    // A tiny 48×32 picture at two samples per pixel is enough to show that some light reaches the
    // camera and that developing it gives a non-null image.
    photo::RenderSettings settings;
    settings.width = 48;
    settings.height = 32;
    settings.samples = 2;
    tracer.render(settings);
    double light = 0.0;
    for (const photo::Vec3& c : tracer.radiance())
        light += photo::luminance(c);
    EXPECT_GT(light, 0.0);
    EXPECT_FALSE(photo::developPhoto(tracer).isNull());
}

// Without a window there is no daylight, as the 3D view says; the lamps light the photo instead.
TEST(KitchenPhoto, noDaylightWithoutAWindow)
{
    SamplePlan plan;
    planner::Planner& p = plan.planner.p;
    views::speedbutton3DClick(p);
    // Every child of freeformSELFILUM is deleted, walking from the last index down so that each
    // remaining index stays valid while children are removed.
    for (int i = p.nodes.freeformSELFILUM->childCount() - 1; i >= 0; --i)
        p.nodes.freeformSELFILUM->deleteChild(*p.nodes.freeformSELFILUM->child(i));
    const photo::KitchenScene scene = photo::kitchenScene(p, photo::Lighting::Daylight);
    // A daylight request on this plan is expected to come back with a note, matched by its de text
    // against noDaylightWithoutWindow, no sun and lamps lit instead.
    ASSERT_TRUE(scene.note);
    EXPECT_EQ(scene.note->de, planner::texts::noDaylightWithoutWindow.de);
    EXPECT_FALSE(scene.scene.sun.enabled);
    EXPECT_GT(count(scene.scene, isLamp), 0);
}

TEST(KitchenPhoto, thePlanToolWritesJpegOrPngBySuffix)
{
    SamplePlan plan;
    const QString jpeg = plan.folder.filePath(QStringLiteral("kueche.jpg"));
    // The upper-case ".PNG" checks that the suffix is matched case-insensitively.
    const QString png = plan.folder.filePath(QStringLiteral("kueche.PNG"));
    const QString catalogue = QStringLiteral("--catalogue=") + plan.folder.filePath(QStringLiteral("HMZ.VCD"));
    for (const auto& [file, format, light] : {std::tuple{jpeg, QByteArray("jpeg"), "artificial"}, {png, QByteArray("png"), "cloudy"}}) {
        const exports::test::ToolRun run = duxoPlan({QStringLiteral("photo"), plan.file, file, QStringLiteral("--size"),
                                                     QStringLiteral("64x40"), QStringLiteral("--samples"), QStringLiteral("2"),
                                                     QStringLiteral("--camera"), QStringLiteral("2"), QStringLiteral("--light"),
                                                     QString::fromLatin1(light), catalogue});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // QImageReader reports the format and size it finds in the written file, so the assertions
        // check what was actually written, not just the name.
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), format);
        EXPECT_EQ(reader.size(), QSize(64, 40));
    }
}

TEST(KitchenPhoto, thePlanToolRefusesWrongOptionsAndUnknownFormats)
{
    SamplePlan plan;
    const QString out = plan.folder.filePath(QStringLiteral("kueche.jpg"));
    // Each set is expected to be refused with exit code 2 and no file written. 4000x3000 is larger
    // than kMaxWidth × kMaxHeight (3840×2160), "big" is not a size, --seconds is combined with
    // --samples, and 0 samples, camera 4 and light "moon" are all refused.
    const QStringList wrong[] = {
        {QStringLiteral("--size"), QStringLiteral("4000x3000")},
        {QStringLiteral("--size"), QStringLiteral("big")},
        {QStringLiteral("--seconds"), QStringLiteral("5"), QStringLiteral("--samples"), QStringLiteral("4")},
        {QStringLiteral("--samples"), QStringLiteral("0")},
        {QStringLiteral("--camera"), QStringLiteral("4")},
        {QStringLiteral("--light"), QStringLiteral("moon")},
    };
    for (const QStringList& options : wrong) {
        const exports::test::ToolRun run = duxoPlan(QStringList{QStringLiteral("photo"), plan.file, out} + options);
        EXPECT_EQ(run.exitCode, 2) << options.join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    const QString gif = plan.folder.filePath(QStringLiteral("kueche.gif"));
    // Valid options with a ".gif" file: the test expects exit code 1 rather than 2, an error that
    // mentions JPEG, and no file left behind.
    const exports::test::ToolRun run = duxoPlan({QStringLiteral("photo"), plan.file, gif, QStringLiteral("--size"), QStringLiteral("32x32"),
                                                 QStringLiteral("--samples"), QStringLiteral("1"),
                                                 QStringLiteral("--catalogue=") + plan.folder.filePath(QStringLiteral("HMZ.VCD"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("JPEG"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(gif));
}

// The photo the user adds to the print comes as a page of its own after the printed pages, before the
// planning check's page, which comes last.
TEST(KitchenPhoto, anAddedPhotoIsAnExtraPrintedPage)
{
    SamplePlan plan;
    planner::Planner& p = plan.planner.p;
    // The same fixed date is passed to both calls, so the two page lists differ only by the photo.
    const std::size_t without = printing::GeneratePages(p, QDate(2026, 1, 2)).size();
    p.imageFOTO = QImage(64, 40, QImage::Format_RGB32);
    p.imageFOTO.fill(Qt::darkCyan);
    const std::vector<printing::Page> pages = printing::GeneratePages(p, QDate(2026, 1, 2));
    ASSERT_EQ(pages.size(), without + 1);
    bool shown = false;
    // The photo page is expected second to last; equal cacheKey values mean the page holds the
    // very QImage in imageFOTO, or a shared copy of it.
    for (const printing::PageItem& item : pages[pages.size() - 2].items) {
        if (const auto* picture = std::get_if<printing::PictureItem>(&item))
            shown = shown || picture->picture.cacheKey() == p.imageFOTO.cacheKey();
    }
    EXPECT_TRUE(shown);
}
