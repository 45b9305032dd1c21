/*
 * Drives the splash window as a user would and checks the picture it draws. The parameterised test
 * picks a range radio button and a language button. The start callback runs once the choice is
 * made, and it inspects the splash from inside: it records the two strings it is handed, whether
 * the loading label and progress bar show while both choice buttons are hidden, and whether
 * setProgress reaches the bar. After the click returns, the test checks that the splash has hidden
 * the loading label and itself. The picture test measures how much of each range's card differs
 * from the plain card colour.
 */
#include "window_fixture.h"

#include "ui/splash_picture.h"
#include "ui/splash_window.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace duxo::app {
namespace {

// What the splash shows while the main window is being built.
struct Launched {
    // Filled only inside the start callback; the empty strings, false and -1 defaults make every
    // expectation fail if the callback never runs.
    QString sprache;
    QString sortiment;
    QString loadingText;
    bool loadingShown = false;
    bool buttonsHidden = false;
    int progressAfter = -1;
};

struct SplashCase {
    bool english;
    bool traveno;
    const char* sprache;
    const char* sortiment;
    const char* loading;
};

// Names each case in gtest output as sprache/sortiment, for example "E/S".
void PrintTo(const SplashCase& c, std::ostream* out)
{
    *out << c.sprache << '/' << c.sortiment;
}

class Splash : public ::testing::TestWithParam<SplashCase> {
protected:
    Splash() { test::ensureApplication(); }
};

TEST_P(Splash, HandsLanguageAndRangeToTheMainWindowWhileShowingProgress)
{
    const SplashCase c = GetParam();
    Launched seen;
    // Null while the constructor runs and set just after it. The callback dereferences it, so the
    // test relies on the callback being called only later, from the button click.
    ui::SplashWindow* splash = nullptr;
    ui::SplashWindow window(ui::SplashArt{}, [&](const QString& sprache, const QString& sortiment) {
        seen.sprache = sprache;
        seen.sortiment = sortiment;
        auto* loading = splash->findChild<QLabel*>(QStringLiteral("labelWIRDGELADEN"));
        seen.loadingText = loading->text();
        seen.loadingShown = !loading->isHidden() && !splash->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->isHidden();
        seen.buttonsHidden = splash->findChild<QPushButton*>(QStringLiteral("buttonDEUTSCH"))->isHidden() &&
                             splash->findChild<QPushButton*>(QStringLiteral("buttonENGLISH"))->isHidden();
        // 65 differs from the initial 10, so reading 65 back shows setProgress writes to the bar
        // itself.
        splash->setProgress(65);
        seen.progressAfter = splash->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value();
    });
    splash = &window;
    EXPECT_EQ(window.size(), QSize(677, 549));
    EXPECT_TRUE(window.findChild<QRadioButton*>(QStringLiteral("rbA"))->isChecked());
    EXPECT_EQ(window.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(), 10);
    window.show();
    // rbA is already checked at construction, so only the S case clicks a radio button; the other
    // two cases hand over "A".
    if (c.traveno)
        window.findChild<QRadioButton*>(QStringLiteral("rbS"))->click();
    window.findChild<QPushButton*>(c.english ? QStringLiteral("buttonENGLISH") : QStringLiteral("buttonDEUTSCH"))->click();

    EXPECT_EQ(seen.sprache, QString::fromLatin1(c.sprache));
    EXPECT_EQ(seen.sortiment, QString::fromLatin1(c.sortiment));
    EXPECT_EQ(seen.loadingText, QString::fromLatin1(c.loading));
    EXPECT_TRUE(seen.loadingShown);
    EXPECT_TRUE(seen.buttonsHidden);
    EXPECT_EQ(seen.progressAfter, 65);
    EXPECT_EQ(window.meineSPRACHE(), QString::fromLatin1(c.sprache));
    // Once the main window is up, the loading display and the splash itself go.
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("labelWIRDGELADEN"))->isHidden());
    EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Choices, Splash,
                         ::testing::Values(SplashCase{false, false, "D", "A", "Programm wird geladen..."},
                                           SplashCase{true, false, "E", "A", "program loading..."},
                                           SplashCase{true, true, "E", "S", "program loading..."}));

// How much of a region of the picture differs from the plain card it lies on.
double inkShare(const QImage& image, const QRect& region)
{
    // The card colour is taken from the region's top-left pixel. A pixel counts as ink when its
    // summed channel differences exceed 30. For example, card (200,200,200) against pixel
    // (180,190,200) sums to exactly 30 and is not ink. The result is ink pixels divided by the
    // region's area.
    const QColor card = image.pixelColor(region.topLeft());
    int ink = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ink += std::abs(c.red() - card.red()) + std::abs(c.green() - card.green()) + std::abs(c.blue() - card.blue()) > 30;
        }
    return double(ink) / (region.width() * region.height());
}

TEST(SplashPicture, DrawsBothRangesFromTheCatalogueThumbnails)
{
    test::ensureApplication();
    const ui::SplashArt art = ui::readSplashArt(QDir::currentPath());
    EXPECT_FALSE(art.logo.isNull());
    ASSERT_FALSE(art.thumbnails.isEmpty());
    for (auto it = art.thumbnails.cbegin(); it != art.thumbnails.cend(); ++it)
        EXPECT_FALSE(it.value().isNull()) << it.key().toStdString();

    const QImage picture = ui::drawSplashPicture(art);
    EXPECT_EQ(picture.size(), QSize(677, 549));
    for (const QRect& range : {ui::splash::kRangeA, ui::splash::kRangeS}) {
        // The kitchen in the middle of each card: cabinets, not empty card.
        const QRect kitchen = range.adjusted(40, 70, -40, -70);
        EXPECT_GT(inkShare(picture, kitchen), 0.05);
    }
    // Without a catalogue the picture still comes out, only without the pictures.
    EXPECT_EQ(ui::drawSplashPicture(ui::readSplashArt(QStringLiteral("/nonexistent"))).size(), QSize(677, 549));
}

} // namespace
} // namespace duxo::app
