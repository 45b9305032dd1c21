/*
 * Tests the print command by swapping the session's snapshot source for a lambda that records the
 * camera, the black plane's visibility, the cover panel and the progress text at each picture, and
 * returns an 8×8 picture whose red value is that shot's number. The parametrised test starts the
 * command from either view and checks the order of the shots, which stored image each picture
 * became, and the state the planner is left in. A second test checks the preview window's caption
 * for each language.
 */
#include "printing/print_command.h"

#include "interaction/tests/interaction_fixture.h"
#include "engine/nodes.h"
#include "planner/texts.h"
#include "views/view_modes.h"

#include <gtest/gtest.h>

namespace duxo::printing {
namespace {

// What the scene looked like when a picture was taken.
struct Shot {
    const engine::CameraNode* camera;
    bool blackPlane;
    bool covered;
    QString progress;
};

struct StartView {
    const char* name;
    bool in3D;
};

void PrintTo(const StartView& view, std::ostream* out)
{
    *out << view.name;
}

class PrintCommand : public ::testing::TestWithParam<StartView> {
protected:
    PrintCommand()
    {
        // The lambda captures this, so each call reads the fixture's session and appends to its
        // shots; after the push_back, shots.size() numbers the first picture 1 and the second 2.
        s.ui.snapshotSource = [this] {
            shots.push_back({s.p.currentCamera, s.p.nodes.planeSCHWARZ->isVisible(),
                             s.p.controls.isVisible("panelABDECK"), s.p.controls.text("progressbarABDECK")});
            QImage picture(8, 8, QImage::Format_RGB32);
            // The red channel carries the shot's 1-based number, so the test can tell which shot
            // ended up as which stored image.
            picture.fill(QColor(int(shots.size()), 0, 0));
            return picture;
        };
    }

    interaction::test::Session s;
    std::vector<Shot> shots;
};

TEST_P(PrintCommand, PicturesBothViewsUnderTheCoverAndEndsInThePlanningView)
{
    planner::Planner& p = s.p;
    engine::Node& article = s.place("U6065L", 0, 0);
    if (GetParam().in3D) {
        views::speedbutton3DClick(p);
        ASSERT_EQ(p.currentCamera, p.nodes.cam3D);
    }
    p.aktARTIKEL = &article;

    speedbuttonDRUCKENClick(p);

    ASSERT_EQ(shots.size(), 2u);
    // The view that was up is taken first, the other one after the switch.
    const std::size_t plan = GetParam().in3D ? 1 : 0;
    const std::size_t threeD = 1 - plan;
    EXPECT_EQ(shots[plan].camera, p.nodes.camAUF);
    EXPECT_FALSE(shots[plan].blackPlane) << "the plan is printed without the black plane";
    EXPECT_EQ(shots[threeD].camera, p.nodes.cam3D);
    EXPECT_EQ(shots[0].progress, "33");
    EXPECT_EQ(shots[1].progress, "66");
    for (const Shot& shot : shots)
        EXPECT_TRUE(shot.covered);
    // Red is the index plus one: from 3D, plan is 1, so imageAUFRISS must hold red 2 and image3D
    // red 1.
    EXPECT_EQ(p.imageAUFRISS.pixelColor(0, 0).red(), int(plan) + 1);
    EXPECT_EQ(p.image3D.pixelColor(0, 0).red(), int(threeD) + 1);

    EXPECT_EQ(s.ui.printPreviews, 1);
    EXPECT_FALSE(p.controls.isEnabled(planner::kMainWindow)) << "until the preview closes";
    EXPECT_EQ(p.currentCamera, p.nodes.camAUF);
    EXPECT_TRUE(p.nodes.planeSCHWARZ->isVisible());
    EXPECT_TRUE(p.controls.isDown("speedbuttonPLANEN"));
    EXPECT_FALSE(p.controls.isDown("speedbuttonDRUCKEN"));
    EXPECT_FALSE(p.controls.isDown("speedbutton3D"));
    EXPECT_FALSE(p.controls.isVisible("panelABDECK"));
    EXPECT_EQ(p.controls.text("progressbarABDECK"), "0");
    EXPECT_EQ(p.currentArticle(), nullptr) << "deselected";
}

// The name generator makes the test names "Planning" and "ThreeD", and PrintTo prints the same
// name when a parameter shows up in failure output.
INSTANTIATE_TEST_SUITE_P(FromEitherView, PrintCommand,
                         ::testing::Values(StartView{"Planning", false}, StartView{"ThreeD", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintCommandCaption, PreviewCaptionInTheUsersLanguage)
{
    for (const auto& [sprache, caption] : {std::pair{"D", "DUXO Küchenplaner Druckvorschau"},
                                           std::pair{"E", "DUXO Kitchen Planner Printer Preview"}}) {
        // A fresh session on each pass keeps the previous language and preview window from
        // carrying over.
        interaction::test::Session s;
        s.p.SPRACHE = QString::fromLatin1(sprache);
        speedbuttonDRUCKENClick(s.p);
        EXPECT_EQ(s.p.controls.find(planner::kPreviewWindow)->caption, QString::fromUtf8(caption)) << sprache;
    }
}

} // namespace
} // namespace duxo::printing
