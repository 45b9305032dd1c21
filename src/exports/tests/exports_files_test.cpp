// The article list and the 3D model of the sample kitchen, from the planner and from the plan tool.

#include "sample_plan.h"

#include "exports/article_list.h"
#include "exports/export_commands.h"
#include "exports/gltf_writer.h"
#include "catalogue/datasets.h"
#include "planner/state.h"
#include "printing/pages.h"
#include "plans/plan_files.h"
#include "plans/position_list.h"
#include "views/article_looks.h"
#include "views/photo_mode.h"
#include "views/view_modes.h"
#include "engine/nodes.h"
#include "scene/article_ops.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

namespace duxo::exports {
namespace {

using test::duxoPlan;
using test::fileBytes;
using test::SamplePlan;

// UTF-8 byte order mark. The file the menu writes starts with it, the tool's standard output does
// not, so the tests compare from byte 3 on.
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

TEST(ArticleList, QuotesWhatWouldBreakAField)
{
    // A one-row position table. Every column is declared TEXT, yet the sizes are stored as numbers
    // and come out formatted per language.
    catalogue::PlainTable pos;
    for (const char* column : {"ARTNR", "ARTNRNEU", "BREITE", "TIEFE", "HOEHE"})
        pos.columns.append({QLatin1StringView(column), QStringLiteral("TEXT")});
    pos.rows.append({QStringLiteral("A1"), QStringLiteral("A1"), 59.5, 60, 72.25});
    // Every article number gets the same article. The German texts hold a semicolon, quotes and a
    // line break; the English text holds a comma and quotes, and the English note is empty.
    const ArticleLookup lookup = [](const QString&) {
        return CatalogueArticle{QStringLiteral("ARTIKEL"), QStringLiteral("Schrank; \"groß\""),
                                QStringLiteral("Unit, \"tall\""), QStringLiteral("zwei\nZeilen"), QString()};
    };
    QStringList warnings;
    // German uses ';' and a decimal comma (59.5 gives 59,5). A field holding the separator, a
    // quote or a newline is quoted with its quotes doubled; the newline stays inside the field
    // while rows end in CRLF.
    EXPECT_EQ(articleListCsv(pos, lookup, Language::German, warnings),
              "Nr;Artikelnummer;Beschreibung;Hinweis;Breite;Tiefe;Höhe\r\n"
              "1;A1;\"Schrank; \"\"groß\"\"\";\"zwei\nZeilen\";59,5;60;72,25\r\n");
    // English uses ',' and a decimal point. The empty note is an empty field without quotes, and
    // the German note's line break does not appear.
    EXPECT_EQ(articleListCsv(pos, lookup, Language::English, warnings),
              "No,Article number,Description,Note,Width,Depth,Height\r\n"
              "1,A1,\"Unit, \"\"tall\"\"\",,59.5,60,72.25\r\n");
}

TEST(ArticleList, TheMenuAndTheToolWriteTheSameFileForSpreadsheets)
{
    SamplePlan s;
    const QString fromMenu = s.folder.filePath(QStringLiteral("menu.csv"));
    // A successful export returns no message.
    ASSERT_FALSE(exportArticleList(s.planner.p, fromMenu));
    const QByteArray written = fileBytes(fromMenu);
    ASSERT_TRUE(written.startsWith(kBom));
    // The German header with its umlaut as UTF-8 bytes, right after the mark.
    EXPECT_TRUE(written.mid(3).startsWith("Nr;Artikelnummer;Beschreibung;Hinweis;Breite;Tiefe;H\xC3\xB6he\r\n"));

    const QString catalogue = s.folder.filePath(QStringLiteral("HMZ.VCD"));
    // Without --out the tool prints the list on standard output.
    const test::ToolRun printed = duxoPlan({"articles", s.file, "--catalogue", catalogue});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_EQ(written.mid(3), printed.out);
    // Every cabinet of the kitchen is listed; the window and the table are no articles.
    EXPECT_EQ(printed.out.count("\r\n"), 1 + 11);

    const QString fromTool = s.folder.filePath(QStringLiteral("tool.csv"));
    // With --out nothing is printed, and the file matches the menu's byte for byte, mark included.
    const test::ToolRun german = duxoPlan({"articles", s.file, "--catalogue", catalogue, "--out", fromTool});
    ASSERT_EQ(german.exitCode, 0) << german.err.toStdString();
    EXPECT_TRUE(german.out.isEmpty());
    EXPECT_EQ(fileBytes(fromTool), written);

    // --lang en switches both the header texts and the separator.
    const test::ToolRun english = duxoPlan({"articles", s.file, "--catalogue", catalogue, "--lang", "en", "--out", fromTool});
    ASSERT_EQ(english.exitCode, 0) << english.err.toStdString();
    EXPECT_TRUE(fileBytes(fromTool).startsWith(kBom + "No,Article number,Description,Note,Width,Depth,Height\r\n"));

    // A missing folder gives exit code 1 and, with no --lang, the German message.
    const test::ToolRun unwritable = duxoPlan({"articles", s.file, "--catalogue", catalogue, "--out", s.folder.filePath("no/such/folder.csv")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.contains("kann nicht geschrieben werden")) << unwritable.err.toStdString();
}

// The printed list (and so the PDF) and the CSV list write each size alike: the shortest text of the
// stored single-precision value, nothing for an empty size; an article the catalogue lacks is listed
// and reported, not dropped silently.
TEST(ArticleList, ThePrintAndTheCsvAgreeOnEverySizeAndReportWhatTheCatalogueLacks)
{
    SamplePlan s;
    planner::Planner& p = s.planner.p;
    catalogue::TableDataset& pos = p.data->tablePOS;
    // Collects the IDENT of each position whose ARTNR starts with 'U'; three are needed for the
    // edits below.
    QStringList cabinets;
    for (pos.first(); !pos.eof(); pos.next()) {
        if (pos.text(QStringLiteral("ARTNR")).startsWith(u'U'))
            cabinets << pos.text(QStringLiteral("IDENT"));
    }
    ASSERT_GE(cabinets.size(), 3);
    // Locates the row by IDENT, edits and posts it. A failing ASSERT here leaves only the lambda,
    // not the test.
    const auto setField = [&pos](const QString& ident, const char* field, const QVariant& value) {
        ASSERT_TRUE(pos.locate(QStringLiteral("IDENT"), ident));
        ASSERT_TRUE(pos.edit());
        pos.setField(QLatin1StringView(field), value);
        ASSERT_TRUE(pos.post());
    };
    // 62.25 is exact in single precision and should read 62,25. 0.04 is not exact, and its
    // shortest text must still be 0,04.
    setField(cabinets[0], "BREITE", 62.25);
    setField(cabinets[1], "TIEFE", 0.04);
    // The third cabinet gets an empty height and an article number the catalogue lacks.
    setField(cabinets[2], "HOEHE", QVariant());
    setField(cabinets[2], "ARTNR", QStringLiteral("U6065GONE"));

    const QString file = s.folder.filePath(QStringLiteral("list.csv"));
    s.messages.clear();
    // The export still succeeds, with a single message naming the missing article.
    ASSERT_FALSE(exportArticleList(p, file));
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_TRUE(s.messages[0].contains(QStringLiteral("U6065GONE: nicht im Katalog"))) << s.messages[0].toStdString();

    QStringList csvSizes;
    // Drops the byte order mark and splits into rows; the header row is skipped below.
    const QStringList lines = QString::fromUtf8(fileBytes(file).mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The last three fields are width, depth and height, joined with '|' to match the printed
    // form.
    for (const QString& line : lines.mid(1))
        csvSizes << line.section(u';', -3).replace(u';', u'|');
    QStringList printedSizes;
    // Captures the three sizes of a printed line ending in "(Breite … cm, Tiefe … cm, Höhe … cm)".
    const QRegularExpression size(QStringLiteral("\\(Breite (.*)cm, +Tiefe +(.*)cm, +Höhe +(.*)cm\\)$"));
    for (const printing::Page& page : printing::GeneratePages(p, QDate(2024, 3, 7))) {
        for (const printing::PageItem& item : page.items) {
            const auto* text = std::get_if<printing::TextItem>(&item);
            // Items that are not texts give an empty match and are skipped.
            const QRegularExpressionMatch m = text ? size.match(text->text) : QRegularExpressionMatch();
            if (m.hasMatch())
                printedSizes << QStringList{m.captured(1), m.captured(2), m.captured(3)}.join(u'|');
        }
    }
    // The same sizes in the same order, so the print and the CSV format alike.
    EXPECT_EQ(printedSizes, csvSizes);
    for (const char* shown : {"62,25|", "|0,04|"})
        EXPECT_TRUE(csvSizes.join(u'\n').contains(QLatin1StringView(shown))) << csvSizes.join(u'\n').toStdString();
    // Exactly one row ends in '|', the one with the empty height.
    EXPECT_EQ(csvSizes.filter(QRegularExpression(QStringLiteral("\\|$"))).size(), 1) << "the empty height";

    // The plan tool tells it on its error output, for the list and for the model alike.
    ASSERT_TRUE(plans::GENERIEREKOPF(p));
    // Rewrites the plan files so the tool reads the edited positions, U6065GONE included.
    ASSERT_FALSE(plans::writePlanFiles(s.file, p.data->tableKOPF.dump(), p.data->tablePOS.dump()));
    const QString catalogue = s.folder.filePath(QStringLiteral("HMZ.VCD"));
    // Both the list and the model still exit with 0 but name the missing article on error output.
    for (const QStringList& command : {QStringList{"articles", s.file}, QStringList{"glb", s.file, s.folder.filePath("K.glb")}}) {
        const test::ToolRun run = duxoPlan(command + QStringList{"--catalogue", catalogue});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("U6065GONE"))) << command[0].toStdString() << ": " << run.err.toStdString();
    }
}

// The model is taken in the 3D look, which shows every wall unit; the planning view the user exported
// from keeps them hidden when the user had hidden them.
TEST(SceneModel, AnExportFromThePlanningViewKeepsTheWallUnitsHidden)
{
    SamplePlan s;
    planner::Planner& p = s.planner.p;
    // The sample opens in the planning view.
    ASSERT_EQ(p.currentCamera, p.nodes.camAUF);
    // Collects the wall units afresh on each call, once before and once after the export.
    const auto wallUnits = [&p] {
        std::vector<const engine::Node*> found;
        for (const engine::Node* article : scene::articleNodes(*p.nodes.freeformARTIKEL))
            if (views::isWallUnit(*article))
                found.push_back(article);
        return found;
    };
    ASSERT_FALSE(wallUnits().empty());
    // Checks the option and runs its click handler, hiding the wall units as the user would.
    p.controls.setChecked(QStringLiteral("optionHIDEOBERSCHRAENKE"), true);
    views::optionHIDEOBERSCHRAENKEClick(p);

    // The export switches to the 3D look, in which the wall units show, and returns no message on
    // success.
    ASSERT_FALSE(writeSceneModel(p, s.folder.filePath(QStringLiteral("KUECHE.glb"))));
    // Afterwards the planning camera, the option and the hidden units are all back as before.
    EXPECT_EQ(p.currentCamera, p.nodes.camAUF);
    EXPECT_TRUE(p.controls.isChecked(QStringLiteral("optionHIDEOBERSCHRAENKE")));
    for (const engine::Node* unit : wallUnits())
        EXPECT_FALSE(unit->isVisible()) << unit->name().toStdString();
}

// The JSON chunk of a binary glTF file.
QJsonObject glbJson(const QByteArray& glb)
{
    // A GLB starts with a 12-byte header (magic, version, total length), then the JSON chunk's
    // length at byte 12 and its type, so the JSON begins at byte 20. Anything shorter or without
    // the magic gives an empty object.
    if (glb.size() < 20 || !glb.startsWith("glTF"))
        return {};
    const auto length = qFromLittleEndian<quint32>(glb.constData() + 12);
    return QJsonDocument::fromJson(glb.mid(20, qsizetype(length))).object();
}

QJsonObject validatorReport(const QString& file)
{
    QProcess node;
    // NODE_PATH lets the validator script find the installed npm modules.
    QStringList environment = QProcessEnvironment::systemEnvironment().toStringList();
    environment << QStringLiteral("NODE_PATH=" DUXO_NPM_MODULES);
    node.setEnvironment(environment);
    node.start(QStringLiteral("node"), {QStringLiteral(DUXO_GLTF_VALIDATOR_SCRIPT), file});
    EXPECT_TRUE(node.waitForFinished(120000));
    EXPECT_EQ(node.exitCode(), 0) << "the glTF validator (npm gltf-validator, installed by scripts/setup.sh): "
                                  << node.readAllStandardError().toStdString();
    // The validator's report is read as JSON from its standard output.
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

TEST(SceneModel, TheSavedKitchenOpensAsTheSceneStandsAndPassesTheValidator)
{
    SamplePlan s;
    const QString file = s.folder.filePath(QStringLiteral("KUECHE.glb"));
    const test::ToolRun run = duxoPlan({"glb", s.file, file, "--catalogue", s.folder.filePath(QStringLiteral("HMZ.VCD"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QJsonObject report = validatorReport(file);
    const QJsonObject issues = report["issues"].toObject();
    // toInt(-1) makes a missing count fail instead of passing as 0.
    EXPECT_EQ(issues["numErrors"].toInt(-1), 0) << QJsonDocument(issues).toJson().toStdString();

    // The kitchen placed in the planner, in its 3D view, against the one the tool opened from the files.
    views::PHOTOMODUS(s.planner.p);
    const ModelCounts scene = sceneModel(s.planner.p).counts;
    const QJsonObject info = report["info"].toObject();
    EXPECT_EQ(info["totalTriangleCount"].toInt(), scene.triangles);
    // One draw call per mesh, and so per surface.
    EXPECT_EQ(info["drawCallCount"].toInt(), scene.meshes);
    EXPECT_TRUE(info["hasTextures"].toBool());

    const QJsonArray nodes = glbJson(fileBytes(file))["nodes"].toArray();
    EXPECT_EQ(nodes.size(), scene.nodes);
    int articles = 0;
    for (const QJsonValue& node : nodes) {
        const QJsonObject n = node.toObject();
        // Article nodes carry the ARTIKEL_ prefix, and each must hold at least one visible part.
        if (n["name"].toString().startsWith(u"ARTIKEL_")) {
            ++articles;
            EXPECT_FALSE(n["children"].toArray().isEmpty()) << n["name"].toString().toStdString();
        }
    }
    EXPECT_EQ(articles, s.articles);
    // The first node is the root, scaling centimetres to metres.
    EXPECT_EQ(nodes[0].toObject()["scale"].toArray(), (QJsonArray{0.01, 0.01, 0.01}));
}

} // namespace
} // namespace duxo::exports
