#include "sample_plan.h"

#include "catalogue/datasets.h"
#include "exports/dxf_writer.h"
#include "exports/export_commands.h"
#include "planner/state.h"
#include "plans/plan_files.h"
#include "plans/position_list.h"
#include "scene/article_loading.h"
#include "views/plan_dimensions.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace duxo::exports::test {
namespace {

// The sample kitchen along the front wall with two more base units along the left wall: a kitchen
// planned along two walls, saved as KUECHE.HMZ.
struct TwoWallKitchen : SamplePlan {
    TwoWallKitchen()
    {
        planner::Planner& p = planner.p;
        // Turned by 90 degrees their backs stand against the left wall, below the tall unit's corner.
        for (const auto& [artnr, y] : {std::pair{"U6065L", 140.0f}, std::pair{"U6065S", 200.0f}}) {
            EXPECT_TRUE(scene::LADEARTIKEL(p, QString::fromLatin1(artnr), 0, y, 0, 90, true));
            plans::generatePOS(p);
            plans::updatePOS(p);
        }
        EXPECT_TRUE(plans::GENERIEREKOPF(p));
        EXPECT_FALSE(plans::writePlanFiles(file, p.data->tableKOPF.dump(), p.data->tablePOS.dump()));
    }
};

QJsonObject readWithEzdxf(const QString& dxf)
{
    QProcess python;
    // Debian's interpreter: the one that has the packaged ezdxf.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(DUXO_CHECK_DXF), dxf});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString() << " (python3-ezdxf is needed)";
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

TEST(DxfExport, TheToolsDrawingPassesTheAuditAndReadsBackWithItsBlocksLayersAndDimensions)
{
    TwoWallKitchen plan;
    views::PlanReader reader;
    const views::RoomPlan room = reader.read(plan.planner.p);
    const std::size_t labels = [&] {
        std::size_t n = 0;
        for (const views::Chain& c : views::planChains(room))
            n += c.ticks.size() - 1;
        return n;
    }();
    const QString out = plan.folder.filePath(QStringLiteral("KUECHE.dxf"));
    const ToolRun run = duxoPlan({QStringLiteral("dxf"), plan.file, out, QStringLiteral("--catalogue"),
                                  plan.folder.filePath(QStringLiteral("HMZ.VCD"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QJsonObject read = readWithEzdxf(out);
    EXPECT_EQ(read[u"version"].toString(), QStringLiteral("AC1015"));
    EXPECT_EQ(read[u"units"].toInt(), 5) << "centimetres";
    EXPECT_TRUE(read[u"errors"].toArray().isEmpty()) << QJsonDocument(read[u"errors"].toArray()).toJson().toStdString();
    EXPECT_TRUE(read[u"fixes"].toArray().isEmpty()) << QJsonDocument(read[u"fixes"].toArray()).toJson().toStdString();
    for (const char* layer :
         {"WAENDE", "UNTERSCHRAENKE", "OBERSCHRAENKE", "HOCHSCHRAENKE", "GERAETE", "FENSTER_TUEREN", "BEMASSUNG"})
        EXPECT_TRUE(read[u"layers"].toArray().contains(QString::fromLatin1(layer))) << layer;
    EXPECT_EQ(read[u"walls"].toArray(), (QJsonArray{4, 4})) << "the walls' inner and outer faces";

    // Every article as a block of its number with the number as attribute, on the layer of its kind.
    const QJsonArray inserts = read[u"inserts"].toArray();
    ASSERT_EQ(std::size_t(inserts.size()), room.items.size());
    QStringList layers;
    for (qsizetype i = 0; i < inserts.size(); ++i) {
        const QJsonObject insert = inserts[i].toObject();
        EXPECT_EQ(insert[u"block"].toString(), room.items[std::size_t(i)].artnr);
        EXPECT_EQ(insert[u"attribs"].toObject()[u"ARTIKELNUMMER"].toString(), room.items[std::size_t(i)].number);
        EXPECT_EQ(insert[u"closed"].toArray(), QJsonArray{true});
        layers << insert[u"layer"].toString();
    }
    EXPECT_TRUE(layers.contains(u"OBERSCHRAENKE") && layers.contains(u"HOCHSCHRAENKE")
                && layers.contains(u"FENSTER_TUEREN") && layers.contains(u"UNTERSCHRAENKE"));

    // The chains as real dimensions: each measures what its text says and is drawn by its block.
    const QJsonArray dimensions = read[u"dimensions"].toArray();
    EXPECT_EQ(std::size_t(dimensions.size()), labels);
    double walls = 0.0;
    for (const QJsonValue& value : dimensions) {
        const QJsonObject d = value.toObject();
        EXPECT_EQ(d[u"layer"].toString(), QStringLiteral("BEMASSUNG"));
        EXPECT_NEAR(d[u"text"].toString().toDouble(), d[u"measurement"].toDouble(), 0.051) << d[u"text"].toString().toStdString();
        EXPECT_GT(d[u"drawn"].toInt(), 0);
        if (d[u"text"].toString() == u"500")
            walls += 500;
    }
    EXPECT_GE(walls, 1000) << "both walls' lengths";
}

// LibreCAD draws texts as strokes of its own fonts, so its PDF holds no text to search: the measures
// are read back by ezdxf above, here the drawing has to come out as a drawing.
TEST(DxfExport, LibreCadRendersTheDrawing)
{
    TwoWallKitchen plan;
    const QString dxf = plan.folder.filePath(QStringLiteral("KUECHE.dxf"));
    ASSERT_FALSE(exportDxf(plan.planner.p, dxf));
    const QString pdf = plan.folder.filePath(QStringLiteral("KUECHE.pdf"));
    QProcess librecad;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    librecad.setProcessEnvironment(env);
    librecad.start(QStringLiteral("librecad"), {QStringLiteral("dxf2pdf"), QStringLiteral("-a"), QStringLiteral("-p"),
                                                QStringLiteral("297x210"), QStringLiteral("-o"), pdf, dxf});
    ASSERT_TRUE(librecad.waitForFinished(120000)) << "librecad is needed";
    ASSERT_TRUE(QFile::exists(pdf)) << librecad.readAllStandardError().toStdString();

    // The page as a picture: the walls, articles and chains cover a good part of it with lines.
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-gray"),
                                              QStringLiteral("-singlefile"), pdf, plan.folder.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(raster.waitForFinished(60000));
    const QImage page(plan.folder.filePath(QStringLiteral("page.pgm")));
    ASSERT_FALSE(page.isNull());
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += qGray(page.pixel(x, y)) < 200;
    EXPECT_GT(inked, page.width() * page.height() / 200) << "lines on the page";
}

TEST(DxfExport, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    TwoWallKitchen plan;
    const QString out = plan.folder.filePath(QStringLiteral("fehlt/KUECHE.dxf"));
    const ToolRun run = duxoPlan({QStringLiteral("dxf"), plan.file, out, QStringLiteral("--catalogue"),
                                  plan.folder.filePath(QStringLiteral("HMZ.VCD"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("kann nicht geschrieben werden"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// The printed pages of the two-wall kitchen: the plan at a stated scale with its measures, then an
// elevation of each wall with articles; the planning check's page comes last.
TEST(DrawingPages, ThePdfHasTheScaledPlanAndAnElevationPerWall)
{
    TwoWallKitchen plan;
    const QString pdf = plan.folder.filePath(QStringLiteral("KUECHE.pdf"));
    ASSERT_FALSE(exportPdf(plan.planner.p, pdf)) << plan.planner.pictureError().toStdString();
    const QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 6);
    EXPECT_TRUE(pages[1].contains(QRegularExpression(QStringLiteral("Maßstab 1:(20|25|50)\\b")))) << pages[1].toStdString();
    for (const char* measure : {"500", "155", "120"}) // the walls, the free stretch, the window
        EXPECT_TRUE(pages[1].contains(QLatin1StringView(measure))) << measure;
    EXPECT_TRUE(pages[3].contains(QStringLiteral("Wandansicht vorne")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("Wandansicht links")));
    for (const QString& page : {pages[3], pages[4]}) {
        EXPECT_TRUE(page.contains(QStringLiteral("500"))) << "the wall's length";
        EXPECT_TRUE(page.contains(QStringLiteral("Maßstab 1:")));
    }
}

} // namespace
} // namespace duxo::exports::test
