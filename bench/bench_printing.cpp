// The printed pages against the sample catalogue HMZ.VCD in the working directory: a plan of 300
// positions (7 list pages) with two pictures of a 1280 × 1024 viewer. Figures are medians: laying the
// pages out (GeneratePages), painting them at preview size, and printing them into a PDF file.

#include "bench_support.h"
#include "catalogue/datasets.h"
#include "printing/page_painter.h"
#include "printing/pages.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace duxo;

namespace {

constexpr int kPositions = 300;
constexpr int kRuns = 11;

// Position records of the first cabinets of the catalogue, as an opened plan brings them.
int addPositions(planner::Planner& p)
{
    catalogue::Dataset& all = p.data->queryALLEARTIKEL;
    catalogue::TableDataset& pos = p.data->tablePOS;
    int added = 0;
    for (all.first(); !all.eof() && added < kPositions; all.next()) {
        if (all.text(QStringLiteral("TYP")) != u"ARTIKEL")
            continue;
        pos.append();
        for (const char* field : {"ARTNR", "ARTNRNEU", "BREITE", "TIEFE", "HOEHE"})
            pos.setField(QLatin1StringView(field), all.field(QLatin1StringView(field)));
        pos.setField(QStringLiteral("IDENT"), QStringLiteral("ARTIKEL_%1").arg(added));
        added += pos.post() ? 1 : 0;
    }
    return added;
}

QImage viewerPicture(Qt::GlobalColor from)
{
    QImage picture(1280, 1024, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 1280, 1024);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    bench::StartedPlanner session(argc, argv);
    if (!session.started)
        return 1;
    planner::Planner& p = session.p;
    const int positions = addPositions(p);
    p.imageAUFRISS = viewerPicture(Qt::darkGray);
    p.image3D = viewerPicture(Qt::darkYellow);

    std::vector<printing::Page> pages;
    const double layout = bench::medianMilliseconds(kRuns, [&] { pages = printing::GeneratePages(p); });

    // A landscape A4 sheet 1123 pixels wide is its printed size on a 96 dpi screen.
    QImage sheet(1123, 794, QImage::Format_RGB32);
    const double preview = bench::medianMilliseconds(kRuns, [&] {
        for (const printing::Page& page : pages) {
            sheet.fill(Qt::white);
            QPainter painter(&sheet);
            printing::paintPage(painter, page);
        }
    });

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plan.pdf"));
    const double pdf = bench::medianMilliseconds(kRuns, [&] {
        QPdfWriter writer(file);
        printing::printPages(writer, pages);
    });

    std::printf("printed pages against HMZ.VCD: %d positions, %zu pages, pictures 1280 x 1024\n", positions,
                pages.size());
    std::printf("  lay out the pages (GeneratePages), median:      %8.2f ms\n", layout);
    std::printf("  paint every page at 1123 x 794 pixels, median:  %8.2f ms\n", preview);
    std::printf("  print every page into a PDF file, median:       %8.2f ms  (%lld KiB)\n", pdf,
                QFileInfo(file).size() / 1024);
    return 0;
}
