// The commands "Neu", "Öffnen" and "Speichern" against the sample catalogue: the questions, what they
// write, the warnings, and files that must not cost the plan on screen.

#include "plan_files_session.h"

#include "plans/adtg_writer.h"
#include "planner/texts.h"

#include <QDir>

#include <algorithm>
#include <functional>

namespace duxo::plans {
namespace {

using planner::Answer;
using test::addPosition;
using test::fileBytes;
using test::headerTable;
using test::PlanSession;
using test::positionTable;
using test::writeBytes;

// A plan pair of one base unit, written directly.
QString writeOneArticlePlan(const PlanSession& s, const char* name, const test::Fields& header = {})
{
    catalogue::PlainTable pos = positionTable();
    addPosition(pos, "ARTIKEL_U6065R_1001", "U6065R", 60, 65, 92, 0, 0, QStringLiteral("1"));
    const QString file = s.path(name);
    EXPECT_FALSE(writePlanFiles(file, headerTable(header), pos));
    return file;
}

TEST(NewPlan, AsksToSaveAModifiedPlanAndKeepsItUnlessItMayGo)
{
    struct Case {
        const char* what;
        bool modified;
        std::vector<Answer> answers;
        const char* saveAs; // empty: the save dialog is cancelled
        bool cleared;
        bool saved;
    };
    const Case cases[] = {
        {"unmodified", false, {}, "", true, false},
        {"Yes, saved", true, {Answer::Yes}, "NEU.HMZ", true, true},
        {"Yes, save dialog cancelled", true, {Answer::Yes}, "", false, false},
        {"No", true, {Answer::No}, "", true, false},
        {"Cancel", true, {Answer::Cancel}, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanSession s;
        s.place("U6065R", 0, 0);
        s.place("U6065L", 60, 0);
        s.p.modified = c.modified;
        s.ui.answers.assign(c.answers.begin(), c.answers.end());
        s.ui.fileNames.push_back(*c.saveAs ? s.path(c.saveAs) : QString());

        EXPECT_EQ(neu2Click(s.p), c.cleared);
        EXPECT_EQ(s.ui.questions, c.modified ? QStringList{"Planung speichern?"} : QStringList{});
        EXPECT_EQ(s.articles().empty(), c.cleared);
        EXPECT_EQ(s.p.data->tablePOS.count(), c.cleared ? 0 : 2);
        EXPECT_EQ(QFile::exists(s.path("NEU.HMZ")), c.saved);
        if (c.cleared) {
            EXPECT_EQ(s.p.controls.find(planner::kMainWindow)->caption, s.p.captionFORM1 + "  >>  PLAN1.HMZ");
            EXPECT_EQ(s.place("U6065R", 0, 0).name(), QStringLiteral("ARTIKEL_U6065R_1001"));
        }
    }
}

TEST(NewPlan, AsksInTheChosenLanguage)
{
    PlanSession s("E");
    s.place("U6065R", 0, 0);
    s.ui.answers = {Answer::No};
    EXPECT_TRUE(neu2Click(s.p));
    EXPECT_EQ(s.ui.questions, QStringList{"Save planning?"});
}

TEST(PlanDialogs, SpeakTheChosenLanguage)
{
    for (const auto& [sprache, open, save] :
         {std::tuple{"D", "Öffnen | DUXO Küchenplanungen|*.HMZ;*.TJ3", "Speichern | DUXO Küchenplanungen |*.HMZ"},
          std::tuple{"E", "Open | DUXO kitchen plans|*.HMZ;*.TJ3", "Save | DUXO kitchen plans|*.HMZ"}}) {
        PlanSession s(sprache);
        oeffnenClick(s.p);
        SpeichernClick(s.p);
        EXPECT_EQ(s.ui.fileDialogs, (QStringList{QString::fromUtf8(open), QString::fromUtf8(save)}));
    }
}

TEST(SavePlan, APlanWithoutChangesWritesNothing)
{
    PlanSession s;
    s.place("U6065R", 0, 0);
    s.save(s.path("ERST.HMZ"));
    ASSERT_TRUE(QFile::exists(s.path("ERST.HMZ")));

    s.save(s.path("ZWEIT.HMZ"));
    EXPECT_FALSE(QFile::exists(s.path("ZWEIT.HMZ")));
    EXPECT_FALSE(QFile::exists(s.path("ZWEIT.POS")));
    EXPECT_EQ(QDir(s.files.path()).entryList(QDir::Files), (QStringList{"ERST.HMZ", "ERST.POS"}));
    // The dialog keeps the name chosen last.
    EXPECT_EQ(s.p.controls.text(QStringLiteral("SaveDialog")), s.path("ZWEIT.HMZ"));
}

TEST(SavePlan, WritesTheHeaderUnderTheChosenNameAndTheListBesideIt)
{
    PlanSession s;
    s.place("U6065R", 0, 0);
    s.save(s.path("KUECHE.HMZ"));
    const auto header = readRecordsetFile(s.path("KUECHE.HMZ"));
    const auto positions = readRecordsetFile(s.path("KUECHE.POS"));
    ASSERT_TRUE(std::holds_alternative<Table>(header) && std::holds_alternative<Table>(positions));
    EXPECT_GE(std::get<Table>(header).columnIndex(u"VERSION"), 0);
    EXPECT_GE(std::get<Table>(positions).columnIndex(u"IDENT"), 0);

    // A name whose list would be the file itself is refused, and the plan stays modified.
    s.p.modified = true;
    s.save(s.path("KUECHE.POS"));
    EXPECT_TRUE(s.p.modified);
    ASSERT_EQ(s.ui.messages.size(), 1);
    EXPECT_TRUE(s.ui.messages[0].contains("Positionsdatei")) << s.ui.messages[0].toStdString();
}

TEST(OpenPlan, WarnsAboutAnotherVersionInTheChosenLanguageAndOpensThePlan)
{
    const std::pair<const char*, const char*> languages[] = {
        {"D", "Planungsformat nicht mehr gültig!\rEs kann sein, dass einige Artikel nicht mehr  \rverfügbar sind "
              "bzw. falsch dargestellt werden.\r\rBitte neu abspeichern!             "},
        {"E", "The format of this planning is no longer valid!\rMay be some articles are not available or rather "
              "\rdisplayed incorrect.\r\rPlease resave it!"},
    };
    for (const auto& [sprache, warning] : languages) {
        SCOPED_TRACE(sprache);
        PlanSession s(sprache);
        s.open(writeOneArticlePlan(s, "ALT.HMZ", {{"VERSION", "16a"}}));
        EXPECT_EQ(s.ui.messages, QStringList{QString::fromUtf8(warning)});
        EXPECT_EQ(s.articleNames(), QStringList{"ARTIKEL_U6065R_1001"});

        s.ui.messages.clear();
        s.open(writeOneArticlePlan(s, "NEU.HMZ"));
        EXPECT_TRUE(s.ui.messages.isEmpty()) << s.ui.messages.join(u'\n').toStdString();
    }
}

TEST(OpenPlan, ShowsItsProgressAndCannotBeStartedAgainWhileItRuns)
{
    PlanSession s;
    catalogue::PlainTable pos = positionTable();
    for (int i = 0; i < 8; ++i)
        addPosition(pos, QStringLiteral("ARTIKEL_U6065R_%1").arg(1001 + i), "U6065R", 60, 65, 92, 60.0 * i, 0);
    const QString large = s.path("GROSS.HMZ");
    ASSERT_FALSE(writePlanFiles(large, headerTable(), pos));
    const QString small = writeOneArticlePlan(s, "KLEIN.HMZ");

    // The cover's progress as the user sees it, and a second opening asked for while the first runs
    // (pending input runs between the steps).
    QStringList shown;
    const std::function<void()> cover = s.p.routines.ABDECK;
    s.p.routines.ABDECK = [&] {
        cover();
        plans::openPlan(s.p, small);
    };
    s.p.controls.addListener([&](const QString& name) {
        if (name == u"progressbarABDECK" && s.p.controls.isVisible(QStringLiteral("panelABDECK")))
            shown << s.p.controls.text(name);
    });
    plans::openPlan(s.p, large);

    EXPECT_EQ(s.articles().size(), 8u) << "the second opening was refused";
    ASSERT_GE(shown.size(), 8);
    EXPECT_EQ(shown.first(), "0");
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); }));
    EXPECT_FALSE(s.p.controls.isVisible(QStringLiteral("panelABDECK")));

    // Once it is done, opening works again.
    plans::openPlan(s.p, small);
    EXPECT_EQ(s.articleNames(), QStringList{"ARTIKEL_U6065R_1001"});
}

TEST(OpenPlan, AppliesThePlansAssortment)
{
    PlanSession s("D", "A");
    s.open(writeOneArticlePlan(s, "TRAVENO.HMZ", {{"SORTIMENT", "S"}}));
    EXPECT_EQ(s.p.aktSORTIMENT, QStringLiteral("S"));
    QStringList captions;
    for (const browse::TreeNode* node : s.b().tvPLANEN.nodes())
        captions << node->caption;
    EXPECT_FALSE(captions.join(u'|').contains("Möbelsortiment mit Griff"));
    EXPECT_TRUE(captions.join(u'|').contains("TRAVENO"));
}

// A broken pair is reported before anything changes: the plan on screen, its list, the question to save
// and the cover panel are all as they were.
TEST(OpenPlan, ABadFileNeverCostsThePlanOnScreen)
{
    PlanSession s;
    s.place("U6065R", 0, 0);
    s.place("U6065L", 60, 0);
    const QStringList names = s.articleNames();
    const catalogue::PlainTable positions = s.p.data->tablePOS.dump();
    const QString good = writeOneArticlePlan(s, "GUT.HMZ");
    const QByteArray goodHeader = fileBytes(good);

    const auto pair = [&s](const char* name, const QByteArray& header) {
        const QString file = s.path(name);
        writeBytes(file, header);
        if (const QString list = positionFileName(file); !list.isEmpty())
            QFile::copy(s.path("GUT.POS"), list);
        return file;
    };
    struct Case {
        const char* what;
        QString file;
        const char* says;
    };
    const Case cases[] = {
        {"truncated", pair("KURZ.HMZ", goodHeader.left(goodHeader.size() / 2)), "unvollständig"},
        {"foreign", pair("FREMD.HMZ", "\x89PNG\r\n\x1a\n not a plan at all"), "ADTG"},
        {"hostile", pair("BOESE.HMZ", writeAdtg(toRecordset(headerTable({{"RAUMHOEHE", "'; DROP TABLE POS; --"}})))),
         "RAUMHOEHE"},
        {"missing", s.path("FEHLT.HMZ"), "kann nicht gelesen werden"},
        {"the list itself", s.path("GUT.POS"), "Positionsdatei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.ui.messages.clear();
        s.open(c.file);
        ASSERT_EQ(s.ui.messages.size(), 1);
        EXPECT_TRUE(s.ui.messages[0].contains(QString::fromUtf8(c.says))) << s.ui.messages[0].toStdString();
        EXPECT_TRUE(s.ui.messages[0].endsWith("Die Planung auf dem Bildschirm bleibt unverändert."));
        EXPECT_TRUE(s.ui.questions.isEmpty());
        EXPECT_EQ(s.articleNames(), names);
        EXPECT_EQ(s.p.data->tablePOS.dump().rows, positions.rows);
        EXPECT_TRUE(s.p.modified);
        EXPECT_FALSE(s.p.controls.isVisible(QStringLiteral("panelABDECK")));
        EXPECT_TRUE(s.p.controls.isVisible(QStringLiteral("progressbarABDECK")));
    }

    // Cancelling the question to save keeps the plan, too.
    s.ui.answers = {Answer::Cancel};
    s.open(good);
    EXPECT_EQ(s.articleNames(), names);
    EXPECT_FALSE(s.p.controls.isVisible(QStringLiteral("panelABDECK")));
}

// A plan saved after articles were deleted holds higher sequence numbers than it has articles: the
// next article placed still gets a name of its own.
TEST(OpenPlan, NewArticlesGetNamesNoRestoredArticleBears)
{
    PlanSession s;
    for (int i = 0; i < 3; ++i)
        s.place("U6065R", 60.0f * i, 0);
    for (engine::Node* gone : {s.articles()[0], s.articles()[1]}) {
        ASSERT_TRUE(s.p.data->tablePOS.locate(QStringLiteral("IDENT"), gone->name()));
        ASSERT_TRUE(s.p.data->tablePOS.deleteCurrent());
        s.p.nodes.freeformARTIKEL->deleteChild(*gone);
    }
    s.save(s.path("LUECKE.HMZ"));
    s.open(s.path("LUECKE.HMZ"));
    EXPECT_EQ(s.articleNames(), QStringList{"ARTIKEL_U6065R_1003"});
    EXPECT_EQ(s.place("U6065R", 300, 0).name(), QStringLiteral("ARTIKEL_U6065R_1004"));
}

// Records the rebuild cannot use are skipped; articles whose stored names cannot be theirs (taken twice,
// or no name at all) get new ones, and their records follow.
TEST(OpenPlan, RebuildsWhatTheListAllows)
{
    PlanSession s;
    catalogue::PlainTable pos = positionTable();
    addPosition(pos, "ARTIKEL_U6065R_1007", "U6065R", 60, 65, 92, 0, 0);
    addPosition(pos, "ARTIKEL_U6065R_1007", "U6065R", 60, 65, 92, 60, 0);
    addPosition(pos, "kein Name!", "U6065L", 60, 65, 92, 120, 0);
    addPosition(pos, "ARTIKEL_U6065R_1002", "U6065R", 60, 65, 92, 0, 0);
    pos.rows.last()[pos.columnIndex("X")] = QVariant(); // placed but never updated
    addPosition(pos, "ARTIKEL_U6065R_1003", "U6065R", 60, 65, 92, 1e300, 0);
    addPosition(pos, "ARTIKEL_U6065R_1004", "U6065R", 60, 65, 92, 0, 0, QStringLiteral("links"));
    addPosition(pos, "ARTIKEL_U6065R_1005", "U6065R", 0, -3, 92, 180, 0);
    const QString file = s.path("GEMISCHT.HMZ");
    ASSERT_FALSE(writePlanFiles(file, headerTable(), pos));

    s.open(file);
    EXPECT_EQ(s.articleNames(), (QStringList{"ARTIKEL_U6065R_1007", "ARTIKEL_U6065R_1008", "ARTIKEL_U6065L_1009",
                                             "ARTIKEL_U6065R_1005"}));
    // Sizes that are no sizes leave the article at its catalogue size.
    EXPECT_EQ(s.articles()[3]->scale(), QVector3D(1, 1, 1));
    for (const engine::Node* article : s.articles())
        EXPECT_TRUE(s.p.data->tablePOS.locate(QStringLiteral("IDENT"), article->name())) << article->name().toStdString();
    EXPECT_EQ(s.place("U6065R", 0, 200).name(), QStringLiteral("ARTIKEL_U6065R_1010"));
}

} // namespace
} // namespace duxo::plans
