/*
 * Runs the start-up routine FormCreate on a planner driven by a scripted UI and checks what it
 * leaves behind. The fixture constructor builds a small catalogue with settings rows, three
 * article rows, three textures whose widths identify them later, a one-triangle mesh, and leftover
 * KOPF and POS records. FormCreate must empty those tables, cut settings to their lengths, load
 * textures and the mesh, and report progress in a fixed sequence. Other tests replace routines in
 * p.routines to record call order, or feed a missing or foreign catalogue. When HMZ.VCD is in the
 * working folder, further tests run on copies of it, including two planners on one file and a
 * read-only folder.
 */
#include "app/startup.h"

#include "catalogue/datasets.h"
#include "catalogue/tests/fixture.h"
#include "engine/mesh3ds.h"
#include "engine/nodes.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"
#include "plans/position_list.h"
#include "scene/article_loading.h"
#include "scene/material_library.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace duxo::app {
namespace {

using catalogue::test::CatalogueFixture;

// Keeps every progress position, not only the last.
struct RecordingUi : planner::testing::ScriptedUi {
    // Every reported percent, in order. Calling the base first keeps what ScriptedUi records
    // itself, such as lastProgress.
    QList<int> positions;
    void progress(int percent) override
    {
        ScriptedUi::progress(percent);
        positions << percent;
    }
};

// Builds a dark grey picture, width by 2 pixels, encoded as JPEG. Only the width matters: read
// back from a material, it tells which TEXTURE record was loaded (40 for B100, 50 for TAPL).
QByteArray jpeg(int width)
{
    QImage image(width, 2, QImage::Format_RGB888);
    image.fill(Qt::darkGray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPG"));
    return bytes;
}

QByteArray cameraResetModel()
{
    // One object with one triangle, so an objectCount() of 1 on freeformCameraReset shows the mesh
    // was read from the MESH_CameraReset record.
    engine::MeshObject object;
    object.name = QStringLiteral("ARROW");
    object.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    object.faces = {{0, 1, 2}};
    return engine::write3ds({object});
}

class Startup : public ::testing::Test {
protected:
    Startup()
    {
        // The lengths matter for the cut checked below. FRONT has 25 characters and GRIFF has 6.
        // SOCKEL "SO1234" has 6 characters, and WELE "WE-A123" has 7.
        const QList<std::pair<QString, QVariant>> vorgabe{
            {"KATPLANEN", "U6065"},
            {"KAT3D", "FRONTMelamin"},
            {"BODEN", "B100"},
            {"WAND", "WA07"},
            {"WELE", "WE-A123"},
            {"DECKE", "D01"},
            {"FRONT", "FRONT-1234567890-ABCDEFGH"}, // 25 characters
            {"FRONT2", "F2"},
            {"SOCKEL", "SO1234"},
            {"APL", "A1"},
            {"KORPUS", "K1"},
            {"REGAL", "K1"},
            {"NISCHE", "K1"},
            {"LH", "LH01"},
            {"DEKOFARBE", "K1"},
            {"FLIESE", "FL02"},
            {"GRIFF", "G12345"}, // 6 characters
        };
        fixture.insert("VORGABE", vorgabe);
        // Only U60 has the KAT U6065 named by KATPLANEN, so after start-up queryALIST should hold
        // that one row and not H60.
        fixture.insert("ALIST", {{"ARTNR", "U60"}, {"ARTNRNEU", "U60"}, {"KAT", "U6065"}, {"SORTFELD", "1"}});
        fixture.insert("ALIST", {{"ARTNR", "H60"}, {"ARTNRNEU", "H60"}, {"KAT", "H"}, {"SORTFELD", "1"}});
        // A1 is the APL setting. Its MAP field, TAPL, names the width-50 texture expected on
        // matAPL.
        fixture.insert("ALIST", {{"ARTNR", "A1"}, {"ARTNRNEU", "A1"}, {"MAP", "TAPL"}, {"SHAPE", "1"}});
        for (const auto& [ident, width] : {std::pair{"B100", 40}, {"TAPL", 50}, {"FRAGEZEICHEN", 9}})
            fixture.insert("TEXTURE", {{"IDENT", ident}, {"JPG", jpeg(width)}});
        fixture.insert("MESH", {{"IDENT", "MESH_CameraReset"}, {"3DS", cameraResetModel()}});
        // A plan left over from the last run.
        fixture.insert("KOPF", {{"VERSION", "17b"}});
        // Records a previous run would leave; the test expects tablePOS and tableKOPF to be empty
        // after FormCreate.
        fixture.insert("POS", {{"IDENT", "ARTIKEL_U60_1001"}});
        fixture.insert("POS", {{"IDENT", "ARTIKEL_U60_1002"}});
    }

    // Looks up a material by name in the planner's scene library and returns it by reference. The
    // name must be present, since the lookup result is dereferenced directly.
    engine::Material& m(const char* name) { return *p.scene.materials().find(QString::fromLatin1(name)); }

    CatalogueFixture fixture;
    RecordingUi ui;
    planner::Planner p{ui};
};

TEST_F(Startup, ReadsSettingsCutToTheirCapacitiesAndStartsWithAnEmptyPlan)
{
    ASSERT_TRUE(FormCreate(p, "D", "A", fixture.directory()));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();

    // Each value is cut to its capacity. GRIFF "G12345" (6 characters) becomes "G1234", and
    // FRONT's 25 characters become the first 20. SOCKEL "SO1234" becomes "SO12", while WELE keeps
    // all 7.
    EXPECT_EQ(p.settings.aktGRIFF, "G1234");
    EXPECT_EQ(p.settings.aktFRONT, "FRONT-1234567890-ABC");
    EXPECT_EQ(p.settings.aktSOCKEL, "SO12");
    EXPECT_EQ(p.settings.aktWELE, "WE-A123") << "not bounded";
    EXPECT_EQ(p.settings.aktKATPLANEN, "U6065");
    EXPECT_EQ(p.data->tableKOPF.count(), 0);
    EXPECT_EQ(p.data->tablePOS.count(), 0);

    // The selector lists the planning category.
    ASSERT_EQ(p.data->queryALIST.count(), 1);
    EXPECT_EQ(p.data->queryALIST.text("ARTNR"), "U60");

    // BODEN names B100, whose texture has width 40. APL names A1, whose MAP TAPL has width 50.
    EXPECT_EQ(m("matBODEN").texture.image.width(), 40);
    EXPECT_EQ(m("matAPL").texture.image.width(), 50);
    EXPECT_EQ(p.nodes.freeformCameraReset->objectCount(), 1);
    EXPECT_FALSE(p.nodes.mirrorBODEN->isVisible());
    EXPECT_FALSE(p.nodes.hudBODENREF->isVisible());
    EXPECT_EQ(p.captionFORM1, QString::fromUtf8("DUXO Küchenplaner 17b"));
    EXPECT_EQ(p.controls.find("labelBREITE")->caption, "Breite");

    // The full progress sequence in order. It begins at 30, which is also where a failed start
    // stops in StartupFailure.
    EXPECT_EQ(ui.positions, (QList<int>{30, 35, 42, 44, 46, 48, 50, 52, 54, 56, 60, 65, 70, 75, 80, 85, 90}));
}

TEST_F(Startup, TunesOnlyTheFurnitureMaterials)
{
    // A library freshly built as the scene builds it: the reference for materials that start-up
    // must leave as designed.
    engine::MaterialLibrary designed;
    scene::buildMaterialLibrary(designed);
    ASSERT_TRUE(FormCreate(p, "D", "A", fixture.directory()));

    // These seven furniture materials get front ambient and emission of 0.3 and diffuse of 0.5.
    // The article node's own material gets the same ambient and emission.
    for (const char* name : {"matAPL", "matSOCKEL", "matNISCHE", "matREGAL", "matKORPUS", "matFRONT1", "matFRONT2"}) {
        const engine::FaceColours& front = m(name).front;
        EXPECT_EQ(front.ambient, QVector4D(0.3f, 0.3f, 0.3f, 1)) << name;
        EXPECT_EQ(front.diffuse, QVector4D(0.5f, 0.5f, 0.5f, 1)) << name;
        EXPECT_EQ(front.emission, QVector4D(0.3f, 0.3f, 0.3f, 1)) << name;
    }
    const engine::FaceColours& article = p.nodes.freeformARTIKEL->material().own.front;
    EXPECT_EQ(article.ambient, QVector4D(0.3f, 0.3f, 0.3f, 1));
    EXPECT_EQ(article.emission, QVector4D(0.3f, 0.3f, 0.3f, 1));
    // The floor and matFRONTREF must come out equal to the designed library, so the tuning is
    // limited to the furniture list.
    EXPECT_EQ(m("matBODEN").front, designed.find("matBODEN")->front);
    EXPECT_EQ(m("matFRONTREF").front, designed.find("matFRONTREF")->front) << "alpha 0.175 and its colours stay";
}

TEST_F(Startup, EnglishRunAndTheRoutinesOfTheUpperSubsystems)
{
    QStringList calls;
    // Each replacement records what it sees when called. The expected list then fixes both the
    // order of the four routines and the state each one finds.
    p.routines.gentvKAT = [&] {
        // The trees take their captions from the settings, before the language switch.
        calls << "gentvKAT:" + p.settings.aktKATPLANEN + ":" + p.captionFORM1;
    };
    p.routines.CREATECURSORS = [&] { calls << "CREATECURSORS"; };
    p.routines.FRONTWECHSEL = [&] {
        // Reading 0.5 here shows the furniture materials are already tuned when FRONTWECHSEL runs.
        calls << "FRONTWECHSEL:" + QString::number(m("matFRONT1").front.diffuse.x());
    };
    p.routines.LADESORTIMENT = [&](const QString& sortiment) { calls << "LADESORTIMENT:" + sortiment; };
    ASSERT_TRUE(FormCreate(p, "E", "S", fixture.directory()));

    EXPECT_EQ(calls, (QStringList{"gentvKAT:U6065:" + QString::fromUtf8("DUXO Küchenplaner 17b"), "CREATECURSORS",
                                  "FRONTWECHSEL:0.5", "LADESORTIMENT:S"}));
    EXPECT_EQ(p.SPRACHE, "E");
    EXPECT_EQ(p.captionFORM1, "DUXO Kitchen Planner 17b");
    EXPECT_EQ(p.controls.find("labelBREITE")->caption, "width");
}

TEST(StartupFailure, MissingOrForeignCatalogueStopsWithTheMessageOfTheLanguage)
{
    QTemporaryDir empty;
    QTemporaryDir foreign;
    {
        QFile file(foreign.filePath("HMZ.VCD"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The explicit length writes the embedded NUL and the 9 characters after it (15 + 1 + 9 =
        // 25), giving a file with the catalogue's name that FormCreate must reject.
        file.write("Standard Jet DB\0 not ours", 25);
    }
    // An empty folder in both languages and a foreign file in English. Each case must produce
    // exactly one message starting with the given text.
    const struct {
        const QTemporaryDir* dir;
        const char* sprache;
        const char* begins;
    } cases[] = {
        {&empty, "E", "The catalogue database "},
        {&empty, "D", "Die Katalogdatenbank "},
        {&foreign, "E", "The file "},
    };
    for (const auto& c : cases) {
        // A fresh UI and planner per case, so messages and progress from one case do not carry
        // into the next.
        planner::testing::ScriptedUi ui;
        planner::Planner p{ui};
        bool sortimentLoaded = false;
        p.routines.LADESORTIMENT = [&](const QString&) { sortimentLoaded = true; };
        EXPECT_FALSE(FormCreate(p, c.sprache, "A", c.dir->path()));
        ASSERT_EQ(ui.messages.size(), 1) << c.begins;
        EXPECT_TRUE(ui.messages[0].startsWith(QString::fromLatin1(c.begins))) << ui.messages[0].toStdString();
        // The last progress reported is 30, the first step of the normal sequence; the failure
        // comes before any later step.
        EXPECT_EQ(ui.lastProgress, 30);
        EXPECT_FALSE(sortimentLoaded);
        EXPECT_NE(p.nodes.freeformARTIKEL, nullptr) << "the scene is there: the window opens all the same";
    }
}

TEST(StartupSample, RunsAgainstTheSampleCatalogue)
{
    if (!QFile::exists("HMZ.VCD"))
        GTEST_SKIP() << "no sample catalogue in the working folder";
    // A copy, so the run's emptying of the working tables leaves the build's file alone.
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy("HMZ.VCD", dir.filePath("HMZ.VCD")));
    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};
    ASSERT_TRUE(FormCreate(p, "D", "A", dir.path())) << ui.messages.join('\n').toStdString();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();
    EXPECT_FALSE(p.settings.aktKATPLANEN.isEmpty());
    // The GRIFF setting is bounded to 5 characters in the real catalogue as well.
    EXPECT_LE(p.settings.aktGRIFF.size(), 5);
    EXPECT_EQ(p.data->tablePOS.count(), 0);
    EXPECT_FALSE(p.data->queryALIST.isEmpty());
    for (const char* name : {"matRASTER", "matBODEN", "matWANDVORNHINTEN", "matDECKE", "matAPL", "matKORPUS"})
        EXPECT_FALSE(p.scene.materials().find(name)->texture.image.isNull()) << name;
    EXPECT_GT(p.nodes.freeformCameraReset->objectCount(), 0);
}

// Places an article as a drop does: loaded, its position record appended and written.
engine::Node* place(planner::Planner& p, const QString& artnr, float x)
{
    // Loads the article at (x, 100, 0). generatePOS then appends its position record and updatePOS
    // writes it. Failures are only EXPECTs, so the caller goes on and gets the article, or null.
    engine::MeshNode* article = scene::LADEARTIKEL(p, artnr, x, 100.0f, 0.0f, 0.0f, false);
    EXPECT_NE(article, nullptr) << artnr.toStdString();
    EXPECT_TRUE(plans::generatePOS(p));
    EXPECT_TRUE(plans::updatePOS(p));
    return article;
}

QStringList positionIdents(planner::Planner& p)
{
    // Requeries first so records written through another planner on the same file are seen. It
    // then walks from first to eof and collects each IDENT.
    catalogue::TableDataset& pos = p.data->tablePOS;
    EXPECT_TRUE(pos.requery());
    QStringList idents;
    for (pos.first(); !pos.eof(); pos.next())
        idents << pos.text(QStringLiteral("IDENT"));
    return idents;
}

TEST(StartupSample, TwoPlannersOnOneCatalogueEachKeepTheirOwnPlan)
{
    if (!QFile::exists("HMZ.VCD"))
        GTEST_SKIP() << "no sample catalogue in the working folder";
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy("HMZ.VCD", dir.filePath("HMZ.VCD")));
    planner::testing::ScriptedUi firstUi;
    planner::Planner first{firstUi};
    ASSERT_TRUE(FormCreate(first, "D", "A", dir.path())) << firstUi.messages.join('\n').toStdString();
    engine::Node* firstArticle = place(first, QStringLiteral("U6065L"), 100.0f);

    // The second start leaves the first planner's plan alone ...
    planner::testing::ScriptedUi secondUi;
    planner::Planner second{secondUi};
    ASSERT_TRUE(FormCreate(second, "E", "A", dir.path())) << secondUi.messages.join('\n').toStdString();
    EXPECT_TRUE(positionIdents(second).isEmpty());
    place(second, QStringLiteral("U3065L"), 300.0f);
    place(second, QStringLiteral("U6065R"), 400.0f);

    // ... and each goes on writing into its own records.
    first.aktARTIKEL = firstArticle;
    // The article moves to X 150; reading 150.0 back from tablePOS below shows the write reached
    // the first planner's own record.
    firstArticle->setPosition({150.0f, -100.0f, 0.0f});
    EXPECT_TRUE(plans::updatePOS(first)) << "the first planner's record is still there";
    EXPECT_EQ(positionIdents(first), QStringList{firstArticle->name()});
    ASSERT_TRUE(first.data->tablePOS.locate(QStringLiteral("IDENT"), firstArticle->name()));
    EXPECT_EQ(first.data->tablePOS.number(QStringLiteral("X")), 150.0);
    // The second planner still sees its own two records and not the first planner's one.
    EXPECT_EQ(positionIdents(second).size(), 2);
    EXPECT_TRUE(firstUi.messages.isEmpty() && secondUi.messages.isEmpty());
}

// An installed catalogue: a folder nobody may write, and a catalogue an earlier version left in WAL
// mode, whose log files cannot be made there.
TEST(StartupSample, RunsOnACatalogueInAFolderNobodyMayWrite)
{
    if (!QFile::exists("HMZ.VCD"))
        GTEST_SKIP() << "no sample catalogue in the working folder";
    QTemporaryDir dir;
    const QString file = catalogue::test::changedCatalogue(dir, {"PRAGMA journal_mode = WAL"}) + "/HMZ.VCD";
    QFile catalogueFile(file);
    ASSERT_TRUE(catalogueFile.open(QIODevice::ReadOnly));
    const QByteArray before = catalogueFile.readAll();
    catalogueFile.close();
    // Byte 18 of the SQLite file header is the write format version, which is 2 for WAL.
    ASSERT_EQ(before.at(18), 2) << "the copy is in WAL mode";
    // Root may write anywhere, so the log files are made impossible to create as well.
    QDir folder(dir.path());
    // Directories under the log files' names block their creation even for a user who may write
    // anywhere.
    ASSERT_TRUE(folder.mkdir("HMZ.VCD-wal") && folder.mkdir("HMZ.VCD-shm"));
    // The folder's permissions are restored straight after FormCreate, before any assertion can
    // end the test, so QTemporaryDir can still remove the folder.
    const QFile::Permissions writable = QFile(dir.path()).permissions();
    // The file becomes readable only, for everyone, and the folder readable and enterable only.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);

    planner::testing::ScriptedUi ui;
    planner::Planner p{ui};
    const bool started = FormCreate(p, "D", "A", dir.path());
    QFile::setPermissions(dir.path(), writable);
    ASSERT_TRUE(started) << ui.messages.join('\n').toStdString();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();
    EXPECT_FALSE(p.data->queryALIST.isEmpty());
    place(p, QStringLiteral("U6065L"), 100.0f);
    EXPECT_EQ(positionIdents(p).size(), 1);
    ASSERT_TRUE(catalogueFile.open(QIODevice::ReadOnly));
    // Even after place wrote a position record, the catalogue's bytes match the copy taken before
    // the run.
    EXPECT_TRUE(catalogueFile.readAll() == before) << "the catalogue is only read";
}

} // namespace
} // namespace duxo::app
