/*
 * Checks the assembled main window, one WindowSession per test on a copy of the sample catalogue.
 * It covers captions, hints and list items in both languages, the trees, panels and camera a range
 * starts with, and the room panel. It also covers the match-code search, selector clicks and
 * drops, closing with and without saving, a start without catalogue, and the viewer under the
 * cover panel. Controls are found by name through the window's binder and driven with QTest clicks
 * and keys. Results are read from the widgets and from the planner state in s.p.
 */
#include "window_fixture.h"

#include "app/assembly.h"
#include "browse/browser.h"
#include "catalogue/datasets.h"
#include "engine/material.h"
#include "engine/nodes.h"
#include "planner/texts.h"
#include "render/viewer_widget.h"
#include "ui/catalogue_tree_widget.h"
#include "ui/qt_ui_port.h"
#include "ui/selector_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace duxo::app {
namespace {

using test::WindowSession;

// What a control shows as its caption: the text of a button, label or menu item, or, for a check box
// whose label beside it carries the text, its accessible name.
QString shownCaption(QObject* control)
{
    // Actions are tested first because a menu item is not a widget. Buttons and labels follow, and
    // anything else shows no caption.
    if (auto* action = qobject_cast<QAction*>(control))
        return action->text();
    // A check box whose label beside it carries the text has an empty text of its own, so its
    // accessible name is read instead.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text().isEmpty() ? button->accessibleName() : button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    return {};
}

QString shownHint(QObject* control)
{
    if (auto* action = qobject_cast<QAction*>(control))
        return action->toolTip();
    // Anything that is not an action is taken to be a widget.
    return static_cast<QWidget*>(control)->toolTip();
}

QStringList listed(QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

const browse::TreeNode* currentNode(ui::CatalogueTreeWidget& tree)
{
    // The browse node behind the tree's current item.
    return tree.nodeOf(tree.currentItem());
}

// Clicks a tree item as the user would: press and release on it.
void clickItem(QTreeWidget& tree, QTreeWidgetItem* item)
{
    // An assertion inside a void helper ends only the helper; the calling test goes on.
    ASSERT_NE(item, nullptr);
    // Scrolls and processes events first so visualItemRect gives the item's rectangle as it lies
    // on screen.
    tree.scrollToItem(item);
    QApplication::processEvents();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
}

QTreeWidgetItem* itemWithKAT(ui::CatalogueTreeWidget& tree, const QString& kat)
{
    // Returns the item of the first node whose KAT matches, or null, which clickItem's assertion
    // then catches.
    for (const browse::TreeNode* node : tree.tree().nodes())
        if (node->KAT == kat)
            return tree.itemOf(node);
    return nullptr;
}

class WindowLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowLanguage, ShowsEveryTranslatedCaptionHintAndList)
{
    const bool german = QString::fromLatin1(GetParam()) == u"D";
    WindowSession s(QString::fromLatin1(GetParam()), QStringLiteral("A"));
    ASSERT_TRUE(s.started) << s.ui.messages.join('\n').toStdString();

    // Each entry pairs a control name with a German text, an English text and a role. Caption
    // entries are read as shown captions, and the others as tooltips.
    for (const planner::ControlText& t : planner::controlTexts()) {
        QObject* control = s.control(t.control);
        ASSERT_NE(control, nullptr) << "no control " << t.control.toStdString();
        const QString expected = german ? t.de : t.en;
        const QString shown = t.role == planner::TextRole::Caption ? shownCaption(control) : shownHint(control);
        EXPECT_EQ(shown, expected) << t.control.toStdString();
    }
    for (const planner::ListText& list : planner::listTexts()) {
        auto* combo = s.widget<QComboBox>(list.control);
        ASSERT_NE(combo, nullptr) << list.control.toStdString();
        EXPECT_EQ(listed(*combo), german ? list.de : list.en) << list.control.toStdString();
    }
    // The English title carries the plan file name after "  >>  ", while the German one does not.
    EXPECT_EQ(s.window.windowTitle(), german ? QStringLiteral("DUXO Küchenplaner 17b")
                                             : QStringLiteral("DUXO Kitchen Planner 17b  >>  PLAN1.HMZ"));
    // The step boxes keep their designed texts in both languages.
    EXPECT_EQ(s.widget<QComboBox>(QStringLiteral("editROTATE"))->currentText(), u"90");
    EXPECT_EQ(s.widget<QComboBox>(QStringLiteral("editRAUMBREITE"))->currentText(), u"500");
}

INSTANTIATE_TEST_SUITE_P(Both, WindowLanguage, ::testing::Values("D", "E"));

struct RangeCase {
    const char* sprache;
    const char* sortiment;
    const char* planningKAT;
    const char* planningCaption;
    const char* kat3D;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.sprache << '/' << c.sortiment;
}

class WindowRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(WindowRange, StartsInThePlanningViewOnTheDefaultNodes)
{
    const RangeCase c = GetParam();
    WindowSession s(QString::fromLatin1(c.sprache), QString::fromLatin1(c.sortiment));
    ASSERT_TRUE(s.started) << s.ui.messages.join('\n').toStdString();
    auto* planning = s.widget<ui::CatalogueTreeWidget>(QStringLiteral("tvPLANEN"));
    auto* tree3D = s.widget<ui::CatalogueTreeWidget>(QStringLiteral("tv3D"));
    ASSERT_NE(currentNode(*planning), nullptr);
    ASSERT_NE(currentNode(*tree3D), nullptr);
    EXPECT_EQ(currentNode(*planning)->KAT, QString::fromLatin1(c.planningKAT));
    EXPECT_EQ(planning->currentItem()->text(0), QString::fromUtf8(c.planningCaption));
    EXPECT_EQ(currentNode(*tree3D)->KAT, QString::fromLatin1(c.kat3D));

    // The other range's nodes are gone from the widget too.
    const bool rangeA = QString::fromLatin1(c.sortiment) == u"A";
    // With range A the word TRAVENO must be missing, and with S the word CASPELLO; MatchRecursive
    // searches nested items too.
    const QString otherRange = rangeA ? QStringLiteral("TRAVENO") : QStringLiteral("CASPELLO");
    EXPECT_TRUE(planning->findItems(otherRange, Qt::MatchContains | Qt::MatchRecursive).isEmpty());

    // Planning view: its tree, panel and camera; the selector lists the default category.
    EXPECT_FALSE(planning->isHidden());
    EXPECT_TRUE(tree3D->isHidden());
    EXPECT_FALSE(s.window.binder().widget(QStringLiteral("panelAUF"))->isHidden());
    EXPECT_TRUE(s.window.binder().widget(QStringLiteral("panel3D"))->isHidden());
    EXPECT_EQ(s.window.viewer()->camera(), s.p.nodes.camAUF);
    EXPECT_GT(browse::browser(s.p).selector.rowCount(), 0);
    // The article query stands on the default planning category of the range.
    EXPECT_EQ(s.p.data->queryALIST.text(QStringLiteral("KAT")), QString::fromLatin1(c.planningKAT));
    // Three cursor slots must be created at start-up.
    for (int slot : {ui::Cursors::kPan, ui::Cursors::kOrbit, ui::Cursors::kPan3D})
        EXPECT_TRUE(s.window.cursors().has(slot)) << slot;
}

INSTANTIATE_TEST_SUITE_P(Ranges, WindowRange,
                         ::testing::Values(RangeCase{"D", "A", "U6065", "> 60cm breit", "FRONTMelamin"},
                                           RangeCase{"E", "A", "U6065", "> 60cm Width", "FRONTMelamin"},
                                           RangeCase{"D", "S", "U6065_TRAV", "> 60cm breit", "FRONTSMelamin"},
                                           RangeCase{"E", "S", "U6065_TRAV", "> 60cm Width", "FRONTSMelamin"}));

TEST(WindowTree, RoomMeasuresShowTheRoomPanelAndEmptyTheSelector)
{
    WindowSession s(QStringLiteral("D"), QStringLiteral("A"));
    s.show();
    auto* planning = s.widget<ui::CatalogueTreeWidget>(QStringLiteral("tvPLANEN"));
    QWidget* room = s.window.binder().widget(QStringLiteral("panelRAUM"));
    ASSERT_TRUE(room->isHidden());
    // Clicking the RAUMMASSE node opens the room panel and leaves the selector with no rows.
    clickItem(*planning, itemWithKAT(*planning, QStringLiteral("RAUMMASSE")));
    EXPECT_TRUE(room->isVisible());
    EXPECT_EQ(browse::browser(s.p).selector.rowCount(), 0);
    // Its cancel button closes it again.
    QTest::mouseClick(s.window.binder().widget(QStringLiteral("buttonABBRECHEN")), Qt::LeftButton);
    EXPECT_TRUE(room->isHidden());
}

TEST(WindowSelector, MatchCodeSearchFillsOrHidesTheSelector)
{
    WindowSession s(QStringLiteral("D"), QStringLiteral("A"));
    s.show();
    auto* edit = s.widget<QLineEdit>(QStringLiteral("editMATCHCODE"));
    auto* selector = s.widget<ui::SelectorWidget>(QStringLiteral("selector"));
    browse::Selector& model = browse::browser(s.p).selector;

    // Typed key by key, as a user types. Afterwards every remaining row's ARTNRNEU must contain
    // U6065.
    QTest::keyClicks(edit, QStringLiteral("U6065"));
    ASSERT_GT(model.rowCount(), 0);
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_TRUE(model.cell(row).ARTNRNEU.contains(QStringLiteral("U6065"))) << model.cell(row).ARTNRNEU.toStdString();
    EXPECT_TRUE(selector->isVisible());
    // Only the cells in view are painted, however long the list.
    QApplication::processEvents();
    // rowAt at the viewport's last pixel row gives a row within the list, or -1 past its end;
    // either way it never exceeds the last row.
    EXPECT_LE(selector->rowAt(QPoint(5, selector->viewport()->height() - 1)), model.rowCount() - 1);

    // Appended to what is already there, so the search text becomes "U6065-gibt-es-nicht", which
    // matches no article.
    QTest::keyClicks(edit, QStringLiteral("-gibt-es-nicht"));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(selector->isHidden());

    // An empty text lists the whole article list again.
    edit->clear();
    // More than 1000 rows depends on the size of the sample catalogue's article list.
    EXPECT_GT(model.rowCount(), 1000);
    EXPECT_TRUE(selector->isVisible());
}

TEST(WindowSelector, ClickIn3DModeGivesTheWorktopItsTexture)
{
    WindowSession s(QStringLiteral("D"), QStringLiteral("A"));
    s.show();
    QTest::mouseClick(s.window.binder().widget(QStringLiteral("speedbutton3D")), Qt::LeftButton);
    auto* tree3D = s.widget<ui::CatalogueTreeWidget>(QStringLiteral("tv3D"));
    ASSERT_TRUE(tree3D->isVisible());
    EXPECT_EQ(s.window.viewer()->camera(), s.p.nodes.cam3D);

    clickItem(*tree3D, itemWithKAT(*tree3D, QStringLiteral("KATAPL")));
    catalogue::Dataset& alist = s.p.data->queryALIST;
    ASSERT_EQ(alist.text(QStringLiteral("KAT")), u"KATAPL");
    // A worktop other than the one in use.
    int row = 0;
    // The comma operator first moves the dataset to the row, then compares its ARTNR with aktAPL.
    // The loop stops on the first row with a different worktop and leaves the dataset there for
    // picked.
    while (row < alist.count() && (alist.moveTo(row), alist.text(QStringLiteral("ARTNR")) == s.p.settings.aktAPL))
        ++row;
    ASSERT_LT(row, alist.count());
    const QString picked = alist.text(QStringLiteral("ARTNR"));
    const engine::Material& worktop = *s.p.scene.materials().find(QStringLiteral("matAPL"));
    // The cache key identifies the image data, so a newly loaded texture gives a different key.
    const qint64 before = worktop.texture.image.cacheKey();

    auto* selector = s.widget<ui::SelectorWidget>(QStringLiteral("selector"));
    selector->ensureVisible(row);
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, {}, selector->cellRect(row).center());
    // The setting keeps only the first 4 characters of the picked article number.
    EXPECT_EQ(s.p.settings.aktAPL, picked.left(4));
    EXPECT_NE(worktop.texture.image.cacheKey(), before);
    EXPECT_TRUE(s.p.modified);
}

TEST(WindowSelector, ACellDraggedIntoThePlanIsPlacedThere)
{
    WindowSession s(QStringLiteral("D"), QStringLiteral("A"));
    s.show();
    const QString artnr = browse::browser(s.p).selector.cell(0).ARTNRNEU;
    // Drops the first cell on the middle of the viewer.
    s.dropCell(0, s.window.viewer()->rect().center());

    ASSERT_NE(s.p.currentArticle(), nullptr);
    // Placed articles are named ARTIKEL_, then the article number, then an underscore and more.
    EXPECT_TRUE(s.p.currentArticle()->name().startsWith(QStringLiteral("ARTIKEL_") + artnr + u'_'))
        << s.p.currentArticle()->name().toStdString();
    // Once the button is released, the plan is no longer in a drag.
    EXPECT_FALSE(s.p.dragstart);
}

struct CloseCase {
    const char* sprache;
    bool modified;
    planner::Answer answer;
    bool saveWrites; // on Yes: the save writes the plan, or it is cancelled or fails
    const char* question; // empty: none asked
    // How many times the save handler is expected to run.
    int saves;
    bool closes;
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    // Labels the answer by its int value, in the order Yes, No, Cancel.
    const char* answers[] = {"Yes", "No", "Cancel"};
    *out << c.sprache << (c.modified ? " modified, " : " unchanged, ") << answers[int(c.answer)]
         << (c.saveWrites ? "" : ", save not written");
}

class WindowClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(WindowClose, AsksToSaveAModifiedPlanAndClosesOnlyWhenNothingIsLost)
{
    const CloseCase c = GetParam();
    WindowSession s(QString::fromLatin1(c.sprache), QStringLiteral("A"));
    int saves = 0;
    bool terminated = false;
    // Replaces the save command. It counts calls and, when saveWrites is set, clears modified as a
    // written save would; otherwise the plan stays modified.
    s.window.handlers().install(QStringLiteral("SpeichernClick"), [&] {
        ++saves;
        if (c.saveWrites)
            s.p.modified = false;
    });
    QObject::connect(&s.window, &ui::MainWindow::terminated, [&terminated] { terminated = true; });
    s.p.modified = c.modified;
    // One scripted answer is queued; with an unchanged plan no question is asked and it is never
    // used.
    s.ui.answers.push_back(c.answer);
    s.show();
    // close() returns whether the window really closed.
    EXPECT_EQ(s.window.close(), c.closes);
    // An empty question in the case means no question may be asked at all.
    const QStringList asked = *c.question ? QStringList{QString::fromLatin1(c.question)} : QStringList{};
    EXPECT_EQ(s.ui.questions, asked);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(terminated, c.closes);
    EXPECT_EQ(s.window.isVisible(), !c.closes);
}

using planner::Answer;
INSTANTIATE_TEST_SUITE_P(Cases, WindowClose,
                         ::testing::Values(CloseCase{"D", false, Answer::Yes, true, "", 0, true},
                                           CloseCase{"D", true, Answer::Yes, true, "Planung speichern?", 1, true},
                                           CloseCase{"D", true, Answer::Yes, false, "Planung speichern?", 1, false},
                                           CloseCase{"D", true, Answer::No, true, "Planung speichern?", 0, true},
                                           CloseCase{"D", true, Answer::Cancel, true, "Planung speichern?", 0, false},
                                           CloseCase{"E", true, Answer::Yes, true, "save planning?", 1, true}));

// The real save command after Yes: a cancelled dialog and a save that cannot write both keep the
// window with the plan.
TEST(WindowCloseSaving, ACancelledOrFailedSaveKeepsTheWindowWithThePlan)
{
    WindowSession s(QStringLiteral("E"), QStringLiteral("A"));
    ASSERT_TRUE(s.started);
    s.show();
    s.p.modified = true;
    // The folder in this path does not exist, so writing there must fail.
    const QString nowhere = s.copy.filePath(QStringLiteral("no such folder/KITCHEN.HMZ"));
    // First pass: no file name is scripted, so the save dialog is cancelled and no message
    // follows. Second pass: the unwritable path gives exactly one message.
    for (const QString& chosen : {QString(), nowhere}) {
        s.ui.messages.clear();
        s.ui.answers.push_back(planner::Answer::Yes);
        if (!chosen.isEmpty())
            s.ui.fileNames.push_back(chosen);
        EXPECT_FALSE(s.window.close()) << chosen.toStdString();
        EXPECT_TRUE(s.window.isVisible());
        EXPECT_TRUE(s.p.modified);
        EXPECT_EQ(s.ui.messages.size(), chosen.isEmpty() ? 0 : 1) << s.ui.messages.join('\n').toStdString();
    }
    // Neither pass may leave a file behind.
    EXPECT_FALSE(QFile::exists(nowhere));
}

// What the box answers when the user neither says Yes nor No.
TEST(WindowCloseSaving, EscapeOrClosingTheQuestionBoxAnswersCancel)
{
    test::ensureApplication();
    ui::QtUiPort port;
    for (const bool escape : {true, false}) {
        QTimer dismiss;
        // Polls every 20 ms until the question box is the active modal widget and visible. It then
        // stops and either presses Escape or closes the box.
        QObject::connect(&dismiss, &QTimer::timeout, [&dismiss, escape] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            dismiss.stop();
            if (escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        dismiss.start(20);
        // The timer can only act while question runs the box's own event loop. Both ways of
        // dismissing the box must return Cancel.
        EXPECT_EQ(port.question(QStringLiteral("Planung speichern?"), true), planner::Answer::Cancel) << escape;
    }
}

// A start without its catalogue: after the message the run ends; the window never opens, so no
// command can reach the missing catalogue.
TEST(WindowStart, WithoutItsCatalogueTheRunEndsAfterTheMessage)
{
    test::ensureApplication();
    QTemporaryDir empty;
    QTemporaryDir foreign;
    {
        QFile file(foreign.filePath(QStringLiteral("HMZ.VCD")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' under the catalogue's name, which FormCreate must reject.
        file.write(QByteArray(4096, 'x'));
    }
    for (const QTemporaryDir* dir : {&empty, &foreign}) {
        planner::testing::ScriptedUi ui;
        planner::Planner p{ui};
        ui::MainWindow window{p};
        assemble(window);
        bool terminated = false;
        QObject::connect(&window, &ui::MainWindow::terminated, [&terminated] { terminated = true; });
        // FormCreate fails after exactly one message, the window emits terminated and it is never
        // shown.
        EXPECT_FALSE(window.FormCreate(QStringLiteral("E"), QStringLiteral("A"), dir->path()));
        EXPECT_EQ(ui.messages.size(), 1) << ui.messages.join('\n').toStdString();
        EXPECT_TRUE(terminated);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST(WindowCover, PicturesAndProgressUnderTheCoverDrawNoFurther3DFrame)
{
    WindowSession s(QStringLiteral("D"), QStringLiteral("A"));
    int stillFrames = 0;
    render::ViewerWidget* viewerWidget = s.window.viewer();
    // Adds 1 for each swapped frame drawn while the viewer is not moving, and 0 otherwise.
    QObject::connect(viewerWidget, &QOpenGLWidget::frameSwapped, [&] { stillFrames += !viewerWidget->isMoving(); });
    s.show();
    // The full frame follows the first one by itself; the frames counted here come after it.
    ASSERT_TRUE(QTest::qWaitFor([&stillFrames] { return stillFrames > 0; }, 10000));
    ui::QtUiPort port;
    port.setWindow(&s.window);
    // Shows the cover panel over the viewer before any counting starts.
    s.p.controls.setVisible(QStringLiteral("panelABDECK"), true);
    QApplication::processEvents();

    // Installed after the cover is up and the first still frame is in, so they count only the
    // paints that follow.
    test::PaintCounter viewer(s.window.viewer());
    test::PaintCounter bar(s.window.binder().widget(QStringLiteral("progressbarABDECK")));
    // A picture for a preset with fog on, then the progress steps after it.
    s.p.viewerFog.enabled = true;
    EXPECT_EQ(port.snapshot().size(), s.window.viewer()->size());
    s.p.viewerFog.enabled = false;
    s.p.controls.setText(QStringLiteral("progressbarABDECK"), QStringLiteral("40"));
    // The progress bar under the cover repaints when asked, unlike the viewer.
    port.repaintControl(QStringLiteral("progressbarABDECK"));
    EXPECT_GT(bar.paints, 0);
    port.repaint();
    QApplication::processEvents();
    EXPECT_EQ(viewer.paints, 0) << "the picture was drawn once, by the snapshot itself";
    // A render request must produce exactly one paint of the viewer.
    port.render();
    // Qt holds back a repaint that comes within a screen refresh of the window's last compose until the
    // next refresh.
    EXPECT_TRUE(QTest::qWaitFor([&viewer] { return viewer.paints > 0; }, 2000));
    EXPECT_EQ(viewer.paints, 1);
}

TEST(WindowCover, TheViewerDrawsUnderTheCoverOnlyOnceItGoes)
{
    WindowSession s(QStringLiteral("D"), QStringLiteral("A"));
    render::ViewerWidget& viewer = *s.window.viewer();
    s.show();
    ASSERT_TRUE(QTest::qWaitFor([&viewer] { return !viewer.isMoving(); }, 10000));
    ui::QtUiPort port;
    port.setWindow(&s.window);
    s.p.controls.setVisible(QStringLiteral("panelABDECK"), true);
    QApplication::processEvents();
    // The frame left in the viewer while the cover hides it.
    const QImage covered = viewer.grabFramebuffer();

    // Hiding the floor cube changes the scene, so any redraw would differ from the covered frame.
    s.p.nodes.cubeBODEN->setVisible(false);
    port.render();
    QApplication::processEvents();
    EXPECT_EQ(viewer.grabFramebuffer(), covered) << "the frame under the cover is not drawn";
    EXPECT_NE(port.snapshot(), covered) << "pictures are";

    // Once the cover goes, the viewer draws again and its framebuffer must change within 2
    // seconds.
    s.p.controls.setVisible(QStringLiteral("panelABDECK"), false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.grabFramebuffer() != covered; }, 2000));
}

} // namespace
} // namespace duxo::app
