// Articles with their parts, drawn from one merged buffer per article: which parts show in which
// colour, and which changes build an article's buffer again, checked on pixels and on the
// renderer's counters.

#include "gl_fixture.h"

#include <algorithm>
#include <functional>
#include <string>

using namespace duxo;
using namespace duxo::render;
using namespace duxo::render::testing;

namespace {

engine::Material unlit(const QColor& colour)
{
    engine::Material m;
    m.unlit = true;
    m.front.diffuse = QVector4D(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1);
    return m;
}

// A part of an article: an unlit square of 20 × 20 just above its plan symbol, at one of four
// places 25 apart along its width.
engine::MeshNode& addPart(engine::Node& article, int place, const QColor& colour)
{
    auto& part = article.addNew<engine::MeshNode>(QStringLiteral("%1_part%2").arg(article.name()).arg(place));
    const float x = 10.0f + 25.0f * float(place);
    part.setMesh({flatRectangle(x, -30, x + 20, -10, 2)});
    part.material().own = unlit(colour);
    return part;
}

// Two articles of the planning view, A at plan (100, 60) with yellow parts and B at (300, 60) with
// cyan ones, each 120 × 40 with its red plan symbol and four parts.
class Group : public GlTest {
protected:
    Group()
    {
        plan.scene.materials().add("matBLUE", unlit(Qt::blue));
        plan.scene.materials().add("matGREEN", unlit(Qt::green));
        for (int place = 0; place < 4; ++place) {
            partsA.push_back(&addPart(articleA, place, Qt::yellow));
            addPart(articleB, place, Qt::cyan);
        }
    }

    QImage draw() { return renderer->renderToImage(plan.scene, plan.camera, {PlanScene::kWidth, PlanScene::kHeight}); }
    // The middle of a part's place on A or B.
    QColor onA(const QImage& frame, int place) const { return at(frame, 100, place); }
    QColor onB(const QImage& frame, int place) const { return at(frame, 300, place); }
    int builds() const { return renderer->stats().meshUploads; }

    PlanScene plan;
    engine::MeshNode& articleA = plan.addArticle("ARTIKEL_A", 100, 60, 120, 40);
    engine::MeshNode& articleB = plan.addArticle("ARTIKEL_B", 300, 60, 120, 40);
    std::vector<engine::MeshNode*> partsA;

private:
    QColor at(const QImage& frame, float articleX, int place) const
    {
        return pixelAt(frame, plan.pixelOf({articleX + 20.0f + 25.0f * float(place), 2, 80}));
    }
};

TEST_F(Group, EachPartShowsItsOwnMaterialWhereverTheBufferPutsIt)
{
    // The first and the third part share a library material and lie next to each other in the
    // buffer, the one between them does not; the last one is half transparent white over the red symbol.
    partsA[0]->material().libMaterialName = "matBLUE";
    partsA[1]->material().libMaterialName = "matGREEN";
    partsA[2]->material().libMaterialName = "matBLUE";
    engine::Material glass = unlit(Qt::white);
    glass.front.diffuse.setW(0.5f);
    partsA[3]->material().own = glass;

    const QImage frame = draw();
    EXPECT_EQ(onA(frame, 0), QColor(Qt::blue));
    EXPECT_EQ(onA(frame, 1), QColor(Qt::green));
    EXPECT_EQ(onA(frame, 2), QColor(Qt::blue));
    const QColor blended = onA(frame, 3);
    EXPECT_GT(blended.red(), 230);
    EXPECT_NEAR(blended.green(), 128, 12) << "white over red, half and half";
    EXPECT_NEAR(blended.blue(), 128, 12);
    EXPECT_TRUE(isRed(pixelAt(frame, plan.pixelOf({105, 1, 95})))) << "the symbol around the parts";
    for (int place = 0; place < 4; ++place)
        EXPECT_EQ(onB(frame, place), QColor(Qt::cyan)) << place;
}

TEST_F(Group, SwitchingTheShadowsKeepsTheBuffers)
{
    auto& volume = plan.scene.root().addNew<engine::ShadowVolumeNode>("shadowvolumeHAUPT");
    plan.container.moveTo(volume);
    volume.setActive(true);
    const QImage shadowed = draw();
    const int before = builds();
    volume.setActive(false);
    EXPECT_EQ(onA(draw(), 1), QColor(Qt::yellow));
    volume.setActive(true);
    EXPECT_EQ(draw(), shadowed);
    EXPECT_EQ(builds(), before);
}

// A change to the second part of A; B is the other article.
struct Change {
    const char* what;
    std::function<void(engine::MeshNode& part, engine::MeshNode& b)> apply;
    int builds;               // buffers built again
    QColor onA;               // at the part's place on A afterwards; invalid: the red symbol
    QColor onB = Qt::cyan;    // at the same place on B
};

void PrintTo(const Change& c, std::ostream* out)
{
    *out << c.what;
}

class GroupChange : public Group, public ::testing::WithParamInterface<Change> {};

TEST_P(GroupChange, BuildsOnlyWhatChangedAndDrawsTheChange)
{
    const Change& c = GetParam();
    draw();
    const int before = builds();
    draw();
    ASSERT_EQ(builds(), before) << "nothing changed";

    c.apply(*partsA[1], articleB);
    const QImage frame = draw();
    EXPECT_EQ(builds(), before + c.builds);
    if (c.onA.isValid())
        EXPECT_EQ(onA(frame, 1), c.onA);
    else
        EXPECT_TRUE(isRed(onA(frame, 1))) << "the symbol under the part";
    EXPECT_EQ(onA(frame, 0), QColor(Qt::yellow)) << "its neighbours stay";
    EXPECT_EQ(onA(frame, 2), QColor(Qt::yellow));
    EXPECT_EQ(onB(frame, 1), c.onB);
    draw();
    EXPECT_EQ(builds(), before + c.builds) << "built once";
}

// Over B's second part: 200 along the article's width and 3 higher.
const QVector3D kOverB(200, 0, 3);

const Change kChanges[] = {
    {"its own colour", [](engine::MeshNode& part, auto&) { part.material().own.front.diffuse = {0, 1, 0, 1}; }, 0,
     Qt::green},
    {"another library material", [](engine::MeshNode& part, auto&) { part.material().libMaterialName = "matGREEN"; },
     1, Qt::green},
    {"hidden", [](engine::MeshNode& part, auto&) { part.setVisible(false); }, 0, {}},
    {"shown again",
     [](engine::MeshNode& part, auto&) {
         part.setVisible(false);
         part.setVisible(true);
     },
     0, Qt::yellow},
    {"its mesh edited",
     [](engine::MeshNode& part, auto&) {
         for (QVector3D& v : part.editMesh()[0].vertices)
             v += kOverB;
     },
     1, {}, Qt::yellow},
    {"moved", [](engine::MeshNode& part, auto&) { part.setPosition(kOverB); }, 1, {}, Qt::yellow},
    {"deleted", [](engine::MeshNode& part, auto&) { part.parent()->deleteChild(part); }, 1, {}},
    {"deleted and another made in its place",
     [](engine::MeshNode& part, auto&) {
         engine::Node& article = *part.parent();
         article.deleteChild(part); // the new part may take the deleted one's memory
         addPart(article, 1, Qt::green);
     },
     1, Qt::green},
    {"moved into the other article",
     [](engine::MeshNode& part, engine::MeshNode& b) {
         part.setPosition({0, 0, 3});
         part.moveTo(b);
     },
     2, {}, Qt::yellow},
};

INSTANTIATE_TEST_SUITE_P(Parts, GroupChange, ::testing::ValuesIn(kChanges), [](const auto& info) {
    std::string name = info.param.what;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

} // namespace
