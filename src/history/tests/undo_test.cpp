// A few hundred random user actions on the sample catalogue, each recorded as the window records it;
// undoing them all gives back the plan of the start, redoing them all the plan of the end: the working
// tables as they are dumped and the articles in the scene.

#include "history/history.h"

#include "interaction/tests/interaction_fixture.h"

#include "browse/browser.h"
#include "browse/dispatch.h"
#include "catalogue/queries.h"
#include "engine/meshnode.h"
#include "engine/nodes.h"
#include "fittings/front_pass.h"
#include "fittings/handles.h"
#include "fittings/plinth_worktop.h"
#include "interaction/commands.h"
#include "interaction/properties.h"
#include "plans/position_list.h"
#include "scene/article_ops.h"
#include "scene/room.h"
#include "views/view_modes.h"

#include <random>

namespace duxo::history::test {
namespace {

using engine::Node;
using interaction::test::Session;

struct Plan {
    catalogue::PlainTable pos;
    QVariantList header;
    QStringList articles;
};

// Every article as the scene holds it: name, placement, size, hinge side, and its parts with their
// material. Which parts show is the look of the current view, which the plan does not hold; nor does it
// hold the handle material of an article placed after a handle choice (the handle pass reaches it only
// at the next pass, an opened plan has it at once), so handle parts count by name.
QStringList sceneArticles(const planner::Planner& p)
{
    QStringList found;
    for (const Node* container : {p.nodes.freeformARTIKEL, p.nodes.freeformSELFILUM, p.nodes.freeformGROUP}) {
        for (const Node* article : scene::articleNodes(*container)) {
            const QVector3D at = article->position();
            const QVector3D scale = article->scale();
            QString line = QStringLiteral("%1 at %2 %3 %4 roll %5 pitch %6 scale %7 %8 %9 tag %10")
                               .arg(article->name())
                               .arg(at.x(), 0, 'f', 2)
                               .arg(at.y(), 0, 'f', 2)
                               .arg(at.z(), 0, 'f', 2)
                               .arg(article->rollAngle(), 0, 'f', 2)
                               .arg(article->pitchAngle(), 0, 'f', 2)
                               .arg(scale.x(), 0, 'f', 4)
                               .arg(scale.y(), 0, 'f', 4)
                               .arg(scale.z(), 0, 'f', 4)
                               .arg(article->tag());
            for (const auto& part : article->children())
                line += QStringLiteral(" | %1 %2").arg(part->name(), part->name().startsWith(u"GRIFF") ? QString() : part->material().libMaterialName);
            found << line;
        }
    }
    found.sort();
    return found;
}

Plan planOf(planner::Planner& p)
{
    const Snapshot s = takeSnapshot(p);
    return {s.pos, s.kopf.rows.value(0), sceneArticles(p)};
}

void expectSamePlan(const Plan& actual, const Plan& expected, const char* when)
{
    EXPECT_EQ(actual.pos.rows, expected.pos.rows) << when;
    EXPECT_EQ(actual.header, expected.header) << when;
    EXPECT_EQ(actual.articles, expected.articles) << when;
}

// A user at work: each action is one of the table below, on a random article or place, recorded after
// it as the window records it.
class User {
public:
    User(Session& s, History& h, unsigned seed)
        : m_s(s)
        , m_h(h)
        , m_random(seed)
    {
        states.push_back(planOf(s.p));
    }

    // The plan after each recorded step, the start first.
    std::vector<Plan> states;
    // Actions whose change of the plan no step holds (undo would skip them), and steps recorded where
    // the plan had not changed (undo would seem to do nothing).
    QStringList unrecordedChanges;
    QStringList emptySteps;

    void act()
    {
        struct Action {
            Gesture (User::*run)();
            int weight;
        };
        static const Action actions[] = {
            {&User::drop, 6},      {&User::drag, 5},        {&User::copy, 2},      {&User::stepMove, 4},
            {&User::turn, 4},      {&User::groupTurn, 1},   {&User::remove, 2},    {&User::resize, 2},
            {&User::room, 1},      {&User::colour, 3},      {&User::front, 2},     {&User::frontColour, 1},
            {&User::hinge, 1},     {&User::plinthBox, 1},   {&User::worktopBox, 1},
        };
        int total = 0;
        for (const Action& a : actions)
            total += a.weight;
        ++m_actions;
        int pick = number(0, total - 1);
        for (const Action& a : actions) {
            if (pick < a.weight) {
                record((this->*a.run)());
                // The colour panel's buttons work in the 3D view; back to planning, as with F2.
                if (m_s.p.currentCamera != m_s.p.nodes.camAUF) {
                    views::speedbuttonPLANENClick(m_s.p);
                    record(Gesture::Command);
                }
                return;
            }
            pick -= a.weight;
        }
    }

private:
    void record(Gesture gesture)
    {
        const bool recorded = m_h.record(gesture);
        Plan now = planOf(m_s.p);
        const Plan& before = states.back();
        const bool changed = now.pos.rows != before.pos.rows || now.header != before.header || now.articles != before.articles;
        const QString action = QStringLiteral("action %1, gesture %2").arg(m_actions).arg(int(gesture));
        if (changed && !recorded)
            unrecordedChanges << action;
        if (recorded && !changed)
            emptySteps << action;
        if (recorded)
            states.push_back(std::move(now));
        else if (changed)
            states.back() = std::move(now); // so that one slip is reported once
    }
    int m_actions = 0;
    int number(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    template <typename T>
    T oneOf(std::initializer_list<T> items)
    {
        return *(items.begin() + number(0, int(items.size()) - 1));
    }
    QPoint somewhere()
    {
        return m_s.pixel(float(number(20, 420)), float(number(20, 420)));
    }
    Node* anArticle()
    {
        const std::vector<Node*> articles = scene::articleNodes(*m_s.p.nodes.freeformARTIKEL);
        return articles.empty() ? nullptr : articles[std::size_t(number(0, int(articles.size()) - 1))];
    }
    QPoint middleOf(const Node& article)
    {
        const QVector2D middle = m_s.middle(article);
        return m_s.pixel(middle.x(), middle.y());
    }
    void dragTo(QPoint from, QPoint to)
    {
        m_s.press(from);
        for (int step = 1; step <= 3; ++step)
            m_s.move(from + (to - from) * step / 3);
        m_s.release(to);
    }
    // A click on an article selects it, as the user does before a command; it is an action of its own.
    bool select()
    {
        Node* article = anArticle();
        if (!article)
            return false;
        const QPoint at = middleOf(*article);
        m_s.press(at);
        m_s.release(at);
        record(Gesture::Pointer);
        return m_s.p.currentArticle() != nullptr;
    }

    Gesture drop()
    {
        const auto [kat, artnr] = oneOf<std::pair<const char*, const char*>>(
            {{"U6065", "U6065L"}, {"U6065", "U6065R"}, {"H6073", "H6073L"}, {"U6065", "U6065S"}});
        m_s.pressThumbnail(QLatin1StringView(kat), QLatin1StringView(artnr));
        const QPoint to = somewhere();
        m_s.move(to);
        m_s.move(to + QPoint(3, 2));
        m_s.release(to + QPoint(3, 2));
        return Gesture::CatalogueDrop;
    }
    Gesture drag()
    {
        if (Node* article = anArticle())
            dragTo(middleOf(*article), somewhere());
        return Gesture::Pointer;
    }
    Gesture copy()
    {
        if (Node* article = anArticle()) {
            m_s.p.shifted = true;
            dragTo(middleOf(*article), somewhere());
            m_s.p.shifted = false;
        }
        return Gesture::Pointer;
    }
    Gesture stepMove()
    {
        if (select())
            oneOf({interaction::button25backClick, interaction::button25vorClick, interaction::button25LINKSClick,
                   interaction::button25RECHTSClick})(m_s.p);
        return Gesture::Command;
    }
    Gesture turn()
    {
        if (select())
            oneOf({interaction::buttonDREHLINKSClick, interaction::buttonDREHRECHTSClick})(m_s.p);
        return Gesture::Command;
    }
    Gesture groupTurn()
    {
        // A rubber band from an empty corner over part of the room gathers a group.
        dragTo(m_s.pixel(2, 2), m_s.pixel(float(number(150, 450)), float(number(150, 450))));
        record(Gesture::Pointer);
        if (m_s.p.nodes.freeformGROUP->childCount() > 0)
            interaction::buttonDREHRECHTSClick(m_s.p);
        return Gesture::Command;
    }
    Gesture remove()
    {
        if (select())
            interaction::buttonPAPIERKORBClick(m_s.p);
        return Gesture::Command;
    }
    Gesture resize()
    {
        if (select()) {
            const char* edit = oneOf({"editBREITE", "editTIEFE", "editSOCKELLINKS", "editAPLRECHTS"});
            m_s.p.panelOBJEKTEIGENSCHAFTENaktiv = true;
            m_s.p.controls.setText(QLatin1StringView(edit), QString::number(number(2, 9) * 10));
            interaction::updateFORM1(m_s.p);
            m_s.p.panelOBJEKTEIGENSCHAFTENaktiv = false;
        }
        return Gesture::Command;
    }
    Gesture room()
    {
        m_s.p.controls.setText(QStringLiteral("editRAUMBREITE"), QString::number(oneOf({450, 500, 555, 600})));
        m_s.p.controls.setText(QStringLiteral("editRAUMHOEHE"), QString::number(oneOf({240, 250, 265})));
        scene::buttonGENERIERERAUMClick(m_s.p);
        return Gesture::Command;
    }
    // A click on a thumbnail of the 3D view's selector: the selection dispatch reads only which view
    // button is down.
    void chooseIn3D(const QString& kat, const QString& artnr)
    {
        catalogue::Dataset& alist = m_s.p.data->queryALIST;
        alist.setQuery(catalogue::categoryQuery(kat));
        ASSERT_TRUE(alist.open());
        ASSERT_TRUE(alist.locate(QStringLiteral("ARTNR"), artnr));
        m_s.p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), false);
        m_s.p.controls.setDown(QStringLiteral("speedbutton3D"), true);
        browse::selectorClick(m_s.p);
        m_s.p.controls.setDown(QStringLiteral("speedbutton3D"), false);
        m_s.p.controls.setDown(QStringLiteral("speedbuttonPLANEN"), true);
    }
    Gesture colour()
    {
        const auto [kat, artnr] = oneOf<std::pair<const char*, const char*>>(
            {{"KNOPF", "G110"}, {"BUEGELW", "G200"}, {"STANGE", "G400"}, {"KATAPL", "AP02"}, {"KATAPL", "AP03"},
             {"KATSOCKEL_KUNSTSTOFF", "SO02"}, {"KATKORPUS_KUNSTSTOFF", "KO03"}, {"KATBODEN", "BODEN2"}});
        chooseIn3D(QLatin1StringView(kat), QLatin1StringView(artnr));
        return Gesture::Command;
    }
    Gesture frontColour()
    {
        // A front is listed from a branch of the 3D tree that names the main (1) or accent (2) front.
        browse::CatalogueTree& tree = browse::browser(m_s.p).tv3D;
        std::vector<browse::TreeNode*> branches;
        for (browse::TreeNode* node : tree.nodes()) {
            if (node->KAT == u"FRONTMelamin" && node->parent)
                branches.push_back(node);
        }
        if (branches.empty())
            return Gesture::Command;
        tree.select(branches[std::size_t(number(0, int(branches.size()) - 1))]);
        chooseIn3D(QStringLiteral("FRONTMelamin"), oneOf({QStringLiteral("FME01"), QStringLiteral("FME02"), QStringLiteral("FME03")}));
        return Gesture::Command;
    }
    Gesture front()
    {
        if (select())
            oneOf({fittings::buttonFRONT1Click, fittings::buttonFRONT2Click})(m_s.p);
        return Gesture::Command;
    }
    Gesture hinge()
    {
        if (select())
            fittings::buttonANSCHLAGClick(m_s.p);
        return Gesture::Command;
    }
    // A click toggles the box; its handler then acts on the box's new state.
    Gesture plinthBox()
    {
        if (select()) {
            toggle(QStringLiteral("cbSOCKEL"));
            fittings::cbSOCKELClick(m_s.p);
        }
        return Gesture::Command;
    }
    Gesture worktopBox()
    {
        if (select()) {
            toggle(QStringLiteral("cbAPL"));
            fittings::cbAPLClick(m_s.p);
        }
        return Gesture::Command;
    }
    void toggle(const QString& box) { m_s.p.controls.setChecked(box, !m_s.p.controls.isChecked(box)); }

    Session& m_s;
    History& m_h;
    std::mt19937 m_random;
};

class UndoRoundTrip : public testing::TestWithParam<unsigned> {};

TEST_P(UndoRoundTrip, UndoAllGivesTheStartRedoAllTheEnd)
{
    Session s;
    s.place(QStringLiteral("U6065L"), 0, 0);
    s.place(QStringLiteral("H6073L"), 120, 0, 147);
    History h(s.p, 1000);
    h.reset();

    User user(s, h, GetParam());
    for (int i = 0; i < 150; ++i)
        user.act();
    const int steps = h.stack().steps();
    ASSERT_GT(steps, 100);
    // Every change is one step, and every step a change.
    EXPECT_EQ(user.unrecordedChanges, QStringList());
    EXPECT_EQ(user.emptySteps, QStringList());
    ASSERT_EQ(int(user.states.size()), steps + 1);
    EXPECT_TRUE(s.p.modified);

    for (int i = steps - 1; i >= 0; --i) {
        ASSERT_TRUE(h.undo());
        expectSamePlan(planOf(s.p), user.states[std::size_t(i)], "undo");
        ASSERT_FALSE(HasFailure()) << "undoing to step " << i;
    }
    EXPECT_FALSE(h.stack().canUndo());
    EXPECT_FALSE(s.p.modified) << "back at the saved state";

    for (int i = 1; i <= steps; ++i) {
        ASSERT_TRUE(h.redo());
        expectSamePlan(planOf(s.p), user.states[std::size_t(i)], "redo");
        ASSERT_FALSE(HasFailure()) << "redoing to step " << i;
    }
    EXPECT_FALSE(h.stack().canRedo());
    EXPECT_TRUE(s.p.modified);
    EXPECT_EQ(s.ui.messages, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoRoundTrip, testing::Values(1u, 2u));

} // namespace
} // namespace duxo::history::test
