/*
 * Tests the cover laid over the viewer while the 3D view is built, the fullscreen mode that shows
 * the 3D view alone, and the JPEG screenshot taken in it. Each test starts its own Session and
 * watches the planner through the scripted window: a control listener records visibility changes
 * in order, and the `onRender` and `onGrabScreen` hooks check the state at the moment the viewer
 * is drawn or the screen is taken. Some tests replace a planner routine or the shadow timer with a
 * counter or flag to count rebuilds.
 */
#include "views_fixture.h"

#include "views/cover.h"
#include "views/fullscreen.h"
#include "views/presets.h"
#include "views/view_modes.h"

#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

namespace duxo::views::test {
namespace {

const QString kCover = QStringLiteral("panelABDECK");
const QString kCoverProgress = QStringLiteral("progressbarABDECK");
const QString kButtons = QStringLiteral("panelVOLLBILDBUTTONS");
// Every one of these must be hidden in fullscreen, and most come back on exit, except `tvPLANEN`
// and `panelAUF`, since fullscreen is left into the 3D view and not into planning.
const QStringList kHiddenInFullscreen{"labelMATCHCODE", "editMATCHCODE", "panelAUF", "panel3D", "selector",
                                      "tvPLANEN", "tv3D", "panelABSTANDOBEN", "panelABSTANDLINKS",
                                      "Planung1", "Bearbeiten1", "Optionen1", "Hilfe1"};

TEST(ViewCover, LiesOverTheViewerWhileThe3DViewIsBuilt)
{
    Session s;
    // As the window starts: the cover hidden.
    s.p.controls.setVisible(kCover, false);
    // Records each visibility change of the cover or its progress bar in order, e.g.
    // "progressbarABDECK hidden", so the test can check what came first and last.
    QStringList seen;
    s.p.controls.addListener([&](const QString& name) {
        if (name == kCover || name == kCoverProgress)
            seen << name + (s.p.controls.isVisible(name) ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
    });
    int renders = 0;
    // At every draw of the viewer the cover must already be up and painted, so it hides the build
    // and not only its end.
    s.ui.onRender = [&] {
        ++renders;
        EXPECT_TRUE(s.p.controls.isVisible(kCover)) << "render " << renders;
        EXPECT_GT(s.ui.repaints, 0) << "the cover is painted before the work starts";
    };
    speedbutton3DClick(s.p);
    EXPECT_GT(renders, 0);
    // The progress bar is hidden first and shown last, while the cover itself ends hidden.
    EXPECT_EQ(seen.first(), kCoverProgress + " hidden");
    EXPECT_EQ(seen.last(), kCoverProgress + " shown");
    EXPECT_TRUE(seen.contains(kCover + " shown"));
    EXPECT_FALSE(s.p.controls.isVisible(kCover));
}

TEST(ViewCover, ProgressRestartsAtZero)
{
    Session s;
    ABDECK(s.p);
    EXPECT_TRUE(s.p.controls.isVisible(kCover));
    // The progress shows as plain text, here "60".
    coverProgress(s.p, 60);
    EXPECT_EQ(s.p.controls.text(kCoverProgress), QStringLiteral("60"));
    AUFDECK(s.p);
    EXPECT_FALSE(s.p.controls.isVisible(kCover));
    // Hiding the cover sets its progress back to "0", so the next cover does not start at an old
    // value.
    EXPECT_EQ(s.p.controls.text(kCoverProgress), QStringLiteral("0"));
}

TEST(ViewFullscreen, ShowsThe3DViewAloneAndComesBack)
{
    Session s;
    engine::Node& base = s.place(QStringLiteral("U6065L"), 0, 0);
    // A current article is set so the test can check that entering fullscreen clears it.
    s.p.aktARTIKEL = &base;
    speedbuttonVOLLBILDClick(s.p);

    EXPECT_TRUE(s.ui.fullscreen);
    EXPECT_TRUE(s.in3D()) << "entered from the planning view";
    EXPECT_TRUE(s.p.controls.isDown(QStringLiteral("speedbuttonVOLLBILD")));
    EXPECT_FALSE(s.p.controls.isDown(QStringLiteral("speedbuttonPLANEN")));
    // No article stays selected in fullscreen.
    EXPECT_EQ(s.p.currentArticle(), nullptr);
    for (const QString& name : kHiddenInFullscreen)
        EXPECT_FALSE(s.p.controls.isVisible(name)) << name.toStdString();
    EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("panelVIEWER3D")));
    EXPECT_TRUE(s.p.controls.isVisible(kButtons));

    // Shown before the exit so the test proves the exit hides it.
    s.p.controls.setVisible(QStringLiteral("panelOBJEKTEIGENSCHAFTEN"), true);
    speedbuttonVOLLBILDEXITClick(s.p);
    EXPECT_FALSE(s.ui.fullscreen);
    EXPECT_TRUE(s.in3D());
    EXPECT_TRUE(s.p.controls.isDown(QStringLiteral("speedbutton3D")));
    EXPECT_FALSE(s.p.controls.isDown(QStringLiteral("speedbuttonVOLLBILD")));
    for (const char* shown : {"panel3D", "selector", "tv3D", "labelMATCHCODE", "editMATCHCODE", "Planung1",
                              "Bearbeiten1", "Optionen1", "Hilfe1", "panelVIEWER3D"})
        EXPECT_TRUE(s.p.controls.isVisible(QLatin1StringView(shown))) << shown;
    for (const char* hidden : {"panelOBJEKTEIGENSCHAFTEN", "panelVOLLBILDBUTTONS", "tvPLANEN", "panelAUF"})
        EXPECT_FALSE(s.p.controls.isVisible(QLatin1StringView(hidden))) << hidden;
}

TEST(ViewFullscreen, BuildsAShownPresetAgainForTheNewSize)
{
    Session s;
    s.place(QStringLiteral("xxF090"), 200, 0);
    speedbutton3DClick(s.p);
    int floorPictures = 0;
    // The floor reflection routine is replaced by a counter, so each rebuild of the preset shows
    // up as one more call.
    s.p.routines.CREATEBODENREF = [&] { ++floorPictures; };
    releasePresetButtons(s.p);
    s.p.controls.setDown(kSunny, true);
    CREATESHADOWS(s.p);
    ASSERT_EQ(floorPictures, 1);
    // Set by hand so the test can see that entering fullscreen stops the shadow timer.
    s.timerRunning = true;

    speedbuttonVOLLBILDClick(s.p);
    // Entering fullscreen rebuilds the shown preset once (1 to 2) and leaving rebuilds it again (2
    // to 3), since the viewer's size changed both times.
    EXPECT_EQ(floorPictures, 2);
    EXPECT_FALSE(s.timerRunning);
    speedbuttonVOLLBILDEXITClick(s.p);
    EXPECT_EQ(floorPictures, 3);

    // Without a preset nothing is rebuilt.
    releasePresetButtons(s.p);
    // With no preset button down the count stays at 3.
    speedbuttonVOLLBILDClick(s.p);
    EXPECT_EQ(floorPictures, 3);
}

TEST(ViewFullscreen, ScreenshotIsSavedAsJpegWithoutTheButtons)
{
    Session s;
    speedbuttonVOLLBILDClick(s.p);
    s.ui.screen = QImage(320, 200, QImage::Format_RGB32);
    s.ui.screen.fill(QColor(40, 120, 200));
    bool buttonsOnScreen = true;
    int repaintsBefore = 0;
    // Records whether the buttons are on screen, and how many repaints had happened, at the moment
    // the screen is taken.
    s.ui.onGrabScreen = [&] {
        buttonsOnScreen = s.p.controls.isVisible(kButtons);
        repaintsBefore = s.ui.repaints;
    };

    // The dialog gives a bare name its suffix (before it asks about overwriting), so the name it
    // returns is written as it stands.
    const int repaints = s.ui.repaints;
    // The next name the file dialog returns, with the upper-case suffix kept as it is.
    s.ui.fileNames.push_back(s.copy.filePath(QStringLiteral("kitchen.JPG")));
    speedbuttonVOLLBILDSPEICHERNClick(s.p);
    EXPECT_EQ(s.ui.fileDialogs, QStringList{QString::fromUtf8("Vollbild speichern | JPG-Bilder|*.JPG")});
    EXPECT_FALSE(buttonsOnScreen);
    EXPECT_GT(repaintsBefore, repaints) << "the buttons are gone from the screen before it is taken";
    EXPECT_TRUE(s.p.controls.isVisible(kButtons));
    EXPECT_EQ(s.ui.messages, QStringList{"Vollbild erfolgreich gespeichert"});
    QImageReader reader(s.copy.filePath(QStringLiteral("kitchen.JPG")));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage saved = reader.read();
    EXPECT_EQ(saved.size(), QSize(320, 200));
    // JPEG is lossy, so the blue of the fill (200) is only checked to within 8.
    EXPECT_LT(std::abs(QColor(saved.pixel(100, 100)).blue() - 200), 8);

    // Cancelled: nothing is written or said. (An English run's dialog speaks English.)
    s.ui.messages.clear();
    // No file name is queued, so this dialog is cancelled; the language is set back to German for
    // the later messages.
    s.p.SPRACHE = QStringLiteral("E");
    speedbuttonVOLLBILDSPEICHERNClick(s.p);
    s.p.SPRACHE = QStringLiteral("D");
    EXPECT_EQ(s.ui.fileDialogs.last(), QStringLiteral("Save fullscreen | JPEG pictures|*.JPG"));
    EXPECT_TRUE(s.ui.messages.isEmpty());
    EXPECT_TRUE(s.p.controls.isVisible(kButtons));

    // A file that cannot be written is not reported as saved.
    s.ui.fileNames.push_back(s.copy.filePath(QStringLiteral("no/such/folder/PLAN1.JPG")));
    speedbuttonVOLLBILDSPEICHERNClick(s.p);
    EXPECT_EQ(s.ui.messages, QStringList{"Vollbild konnte nicht gespeichert werden"});
    EXPECT_FALSE(QFileInfo::exists(s.copy.filePath(QStringLiteral("no/such/folder/PLAN1.JPG"))));
}

} // namespace
} // namespace duxo::views::test
