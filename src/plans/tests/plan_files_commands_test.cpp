// The commands "Neu", "Öffnen" and "Speichern" against the sample catalogue: the questions, what they
// write, the warnings, and files that must not cost the plan on screen.

#include "plan_files_session.h"

#include "plans/adtg_writer.h"
#include "planner/texts.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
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
        bool modifiedAfter; // a plan the user let go asks nothing more
    };
    const Case cases[] = {
        {"unmodified", false, {}, "", true, false, false},
        {"Yes, saved", true, {Answer::Yes}, "NEU.HMZ", true, true, false},
        {"Yes, save dialog cancelled", true, {Answer::Yes}, "", false, false, true},
        {"Yes, save failed", true, {Answer::Yes}, "FEHLT/NEU.HMZ", false, false, true},
        {"No", true, {Answer::No}, "", true, false, false},
        {"Cancel", true, {Answer::Cancel}, "", false, false, true},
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
        EXPECT_EQ(s.p.modified, c.modifiedAfter);
        if (c.cleared) {
            EXPECT_EQ(s.p.controls.find(planner::kMainWindow)->caption, s.p.captionFORM1 + "  >>  PLAN1.HMZ");
            EXPECT_EQ(s.place("U6065R", 0, 0).name(), QStringLiteral("ARTIKEL_U6065R_1001"));
        }
    }
}

// The plan the user let go by "No" is gone: the plan opened in its place is unchanged, and opening
// again (or closing) asks nothing.
TEST(OpenPlan, AfterNoToSavingTheOpenedPlanIsUnchanged)
{
    PlanSession s;
    const QString good = writeOneArticlePlan(s, "GUT.HMZ");
    s.place("U6065R", 0, 0);
    s.p.modified = true;
    s.ui.answers = {Answer::No};
    s.open(good);
    EXPECT_EQ(s.ui.questions, QStringList{"Planung speichern?"});
    EXPECT_FALSE(s.p.modified);

    s.ui.questions.clear();
    s.open(good);
    EXPECT_EQ(s.ui.questions, QStringList{});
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

// A name the user picked is always written, also for a plan without changes.
TEST(SavePlan, APlanWithoutChangesIsWrittenUnderTheChosenName)
{
    PlanSession s;
    s.place("U6065R", 0, 0);
    EXPECT_TRUE(s.save(s.path("ERST.HMZ")));
    ASSERT_FALSE(s.p.modified);

    EXPECT_TRUE(s.save(s.path("ZWEIT.HMZ")));
    EXPECT_EQ(QDir(s.files.path()).entryList(QDir::Files),
              (QStringList{"ERST.HMZ", "ERST.POS", "ZWEIT.HMZ", "ZWEIT.POS"}));
    EXPECT_EQ(s.p.controls.find(planner::kMainWindow)->caption, s.p.captionFORM1 + "  >>  " + s.path("ZWEIT.HMZ"));
}

// "kitchen1" and "kitchen2" saved in one folder are two plans, each with its own position file.
TEST(SavePlan, ANameWithoutSuffixGetsThePlanSuffixAndAListOfItsOwn)
{
    PlanSession s;
    s.place("U6065R", 0, 0);
    EXPECT_TRUE(s.save(s.path("kitchen1")));
    s.place("U6065L", 60, 0);
    EXPECT_TRUE(s.save(s.path("kitchen2")));
    EXPECT_EQ(QDir(s.files.path()).entryList(QDir::Files),
              (QStringList{"kitchen1.HMZ", "kitchen1.POS", "kitchen2.HMZ", "kitchen2.POS"}));
    EXPECT_EQ(s.p.controls.text(QStringLiteral("SaveDialog")), s.path("kitchen2.HMZ"));

    // Opened by the name it was saved under, typed without its suffix.
    s.open(s.path("kitchen1"));
    EXPECT_EQ(s.articleNames(), QStringList{"ARTIKEL_U6065R_1001"});
    EXPECT_EQ(s.p.controls.text(QStringLiteral("SaveDialog")), s.path("kitchen1.HMZ"));
    s.open(s.path("kitchen2.HMZ"));
    EXPECT_EQ(s.articleNames(), (QStringList{"ARTIKEL_U6065R_1001", "ARTIKEL_U6065L_1002"}));
    EXPECT_TRUE(s.ui.messages.isEmpty()) << s.ui.messages.join(u'\n').toStdString();
}

// An older plan "ALT.TJ3" owns "ALT.POS"; saving "ALT.HMZ" beside it would take that list away.
TEST(SavePlan, NeverWritesThePositionFileOfAnotherPlan)
{
    PlanSession s;
    const QString old = writeOneArticlePlan(s, "ALT.HMZ");
    ASSERT_TRUE(QFile::rename(old, s.path("ALT.TJ3")));
    const QByteArray positions = fileBytes(s.path("ALT.POS"));
    s.place("U6065R", 0, 0);
    s.place("U6065L", 60, 0);

    EXPECT_FALSE(s.save(s.path("ALT.HMZ")));
    EXPECT_TRUE(s.p.modified);
    EXPECT_FALSE(QFile::exists(s.path("ALT.HMZ")));
    EXPECT_EQ(fileBytes(s.path("ALT.POS")), positions);
    ASSERT_EQ(s.ui.messages.size(), 1);
    EXPECT_TRUE(s.ui.messages[0].contains("ALT.TJ3")) << s.ui.messages[0].toStdString();

    // Saving the older plan under its own name replaces its pair.
    s.ui.messages.clear();
    EXPECT_TRUE(s.save(s.path("ALT.TJ3")));
    s.open(s.path("ALT.TJ3"));
    EXPECT_EQ(s.articles().size(), 2u);
}

TEST(SavePlan, AFailedSaveKeepsThePlanModifiedAndSaysWhy)
{
    PlanSession s;
    s.place("U6065R", 0, 0);
    EXPECT_FALSE(s.save(s.path("FEHLT/KUECHE.HMZ")));
    EXPECT_TRUE(s.p.modified);
    ASSERT_EQ(s.ui.messages.size(), 1);
    EXPECT_TRUE(s.ui.messages[0].contains("nicht gespeichert")) << s.ui.messages[0].toStdString();
    // The file the user chose, not one the save writes on the way.
    EXPECT_TRUE(s.ui.messages[0].startsWith(QStringLiteral("„%1“").arg(s.path("FEHLT/KUECHE.HMZ"))))
        << s.ui.messages[0].toStdString();
    EXPECT_FALSE(s.ui.messages[0].contains(".new")) << s.ui.messages[0].toStdString();
    EXPECT_EQ(s.p.controls.find(planner::kMainWindow)->caption.contains("KUECHE"), false);
}

// The dialogs start in the user's documents folder, then in the folder plans were last used in.
TEST(PlanDialogs, StartInTheFolderLastUsedForPlans)
{
    PlanSession s;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    s.ui.fileNames.push_back({});
    oeffnenClick(s.p);
    EXPECT_EQ(s.ui.dialogStart, documents);
    s.save({});
    EXPECT_EQ(s.ui.dialogStart, QDir(documents).filePath("PLAN1.HMZ"));

    s.place("U6065R", 0, 0);
    s.save(s.path("KUECHE"));
    s.save({});
    EXPECT_EQ(s.ui.dialogStart, s.path("KUECHE.HMZ"));
    s.ui.fileNames.push_back({});
    oeffnenClick(s.p);
    EXPECT_EQ(s.ui.dialogStart, s.files.path());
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
        // Told by the size check before a byte is parsed: the reader's own limits say something else.
        {"far too large", pair("GROSS.HMZ", QByteArray(17 * 1024 * 1024, '\x01')),
         "Die Datei ist mit 17.0 MB zu groß für eine Planung (höchstens 16.0 MB)."},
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

TEST(OpenPlan, ImpossibleValuesAreNamedInOneMessageAndTheRestOpens)
{
    PlanSession s("E");
    catalogue::PlainTable pos = positionTable();
    addPosition(pos, "ARTIKEL_U6065R_1001", "U6065R", 60, 65, 92, 0, 0);
    addPosition(pos, "ARTIKEL_U6065R_1002", "U6065R", 60, 65, 92, 1e38, 0);
    addPosition(pos, "ARTIKEL_U6065R_1003", "U6065R", 1e30, 65, 92, 60, 0);
    addPosition(pos, "ARTIKEL_U6065R_1004", "U6065R", 60, 65, 92, 120, 0);
    pos.rows.last()[pos.columnIndex("WINKEL")] = qQNaN();
    const QString file = s.path("KAPUTT.HMZ");
    ASSERT_FALSE(writePlanFiles(file, headerTable(), pos));

    s.open(file);
    EXPECT_EQ(s.articleNames(), (QStringList{"ARTIKEL_U6065R_1001", "ARTIKEL_U6065R_1003"}));
    ASSERT_EQ(s.ui.messages.size(), 1);
    for (const char* line : {"ARTIKEL_U6065R_1002: X = 1e+38 – not loaded",
                             "ARTIKEL_U6065R_1003: BREITE = 1e+30 – catalogue size used",
                             "ARTIKEL_U6065R_1004: WINKEL = nan – not loaded"})
        EXPECT_TRUE(s.ui.messages[0].contains(QString::fromUtf8(line))) << s.ui.messages[0].toStdString();
    EXPECT_EQ(s.articles()[1]->scale(), QVector3D(1, 1, 1));
    catalogue::TableDataset& list = s.p.data->tablePOS;
    EXPECT_EQ(list.count(), 4) << "the records not loaded stay in the plan";
    ASSERT_TRUE(list.locate(QStringLiteral("IDENT"), QStringLiteral("ARTIKEL_U6065R_1003")));
    EXPECT_GT(list.number(QStringLiteral("BREITE")), 0.0);
    EXPECT_LT(list.number(QStringLiteral("BREITE")), 1000.0);

    // An article placed now takes a name of its own, never that of a record kept; a save writes the
    // kept records back as they were read.
    EXPECT_EQ(s.place("U6065R", 300, 0).name(), QStringLiteral("ARTIKEL_U6065R_1005"));
    ASSERT_TRUE(s.save(s.path("WIEDER.HMZ")));
    const auto reread = readPlanFiles(s.path("WIEDER.HMZ"));
    ASSERT_TRUE(std::holds_alternative<PlanTables>(reread));
    const catalogue::PlainTable& saved = std::get<PlanTables>(reread).pos;
    ASSERT_EQ(saved.rows.size(), 5);
    const auto value = [&saved](int row, const char* field) { return saved.rows[row][saved.columnIndex(QLatin1StringView(field))]; };
    EXPECT_EQ(value(1, "IDENT").toString(), "ARTIKEL_U6065R_1002");
    EXPECT_EQ(value(1, "X").toDouble(), 1e38);
    EXPECT_EQ(value(3, "IDENT").toString(), "ARTIKEL_U6065R_1004");
    // The working table holds no NaN: it keeps the angle as empty, no number all the same.
    EXPECT_TRUE(value(3, "WINKEL").isNull() || std::isnan(value(3, "WINKEL").toDouble())) << value(3, "WINKEL").toString().toStdString();
    EXPECT_EQ(value(3, "X").toDouble(), 120.0);

    s.ui.messages.clear();
    s.open(s.path("WIEDER.HMZ"));
    EXPECT_EQ(s.articleNames(), (QStringList{"ARTIKEL_U6065R_1001", "ARTIKEL_U6065R_1003", "ARTIKEL_U6065R_1005"}));
    EXPECT_EQ(s.ui.messages.size(), 1);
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
