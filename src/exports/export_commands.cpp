#include "export_commands.h"

#include "article_list.h"
#include "dxf_writer.h"
#include "gltf_writer.h"

#include "catalogue/datasets.h"
#include "planner/long_job.h"
#include "planner/state.h"
#include "printing/page_painter.h"
#include "printing/pages.h"
#include "printing/print_command.h"
#include "views/cover.h"
#include "views/view_modes.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>

namespace duxo::exports {

namespace {

using planner::TextPair;

TextPair cannotWrite(const QString& file, const QString& reason)
{
    const QString shown = QDir::toNativeSeparators(file);
    return {QStringLiteral("„%1“ kann nicht geschrieben werden: %2").arg(shown, reason),
            QStringLiteral("\"%1\" cannot be written: %2").arg(shown, reason)};
}

// The name of the plan with another extension, as the file dialog suggests it.
QString suggestion(const planner::Planner& p, const QString& extension)
{
    QString plan = p.controls.text(QStringLiteral("SaveDialog"));
    if (plan.isEmpty())
        plan = QStringLiteral("PLAN1.HMZ");
    const QFileInfo info(plan);
    return info.dir().filePath(info.completeBaseName() + u'.' + extension);
}

// Asks for the file, then runs `work` under the cover panel; a failure is shown in the planner's language.
void runExport(planner::Planner& p, const TextPair& title, const TextPair& filter, const QString& extension,
               const std::function<std::optional<TextPair>(const QString&)>& work)
{
    const planner::LongJob job(p);
    if (job.refused())
        return;
    const QString file = p.ui.saveFileName(planner::text(p, title), planner::text(p, filter), suggestion(p, extension));
    if (file.isEmpty())
        return;
    views::coverProgress(p, 10);
    views::ABDECK(p);
    const std::optional<TextPair> error = work(file);
    views::AUFDECK(p);
    if (error)
        p.ui.message(planner::text(p, *error));
}

Language language(const planner::Planner& p)
{
    return p.german() ? Language::German : Language::English;
}

} // namespace

std::optional<TextPair> writePdf(const QString& file, const std::vector<printing::Page>& pages)
{
    {
        QPdfWriter writer(file);
        writer.setTitle(QStringLiteral("DUXO Küchenplaner 17b"));
        writer.setCreator(QStringLiteral("DUXO Küchenplaner 17b"));
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        if (printing::printPages(writer, pages))
            return std::nullopt;
    }
    QFile::remove(file);
    return cannotWrite(file, QStringLiteral("PDF"));
}

std::optional<TextPair> exportPdf(planner::Planner& p, const QString& file)
{
    printing::takePictures(p);
    views::coverProgress(p, 80);
    const std::optional<TextPair> error = writePdf(file, printing::GeneratePages(p));
    views::SKETCHMODUS(p);
    views::render(p);
    return error;
}

std::optional<TextPair> exportArticleList(planner::Planner& p, const QString& file)
{
    catalogue::Dataset& all = p.data->queryALLEARTIKEL;
    const ArticleLookup lookup = [&all](const QString& artnr) -> std::optional<CatalogueArticle> {
        if (!all.locate(QStringLiteral("ARTNR"), artnr))
            return std::nullopt;
        const auto text = [&all](const char* field) { return all.text(QLatin1StringView(field)); };
        return CatalogueArticle{text("TYP"), text("T1"), text("T1E"), text("PHINWEIS"), text("PHINWEISE")};
    };
    QStringList unknown;
    const QString csv = articleListCsv(p.data->tablePOS.dump(), lookup, language(p), unknown);
    QString error;
    if (!writeCsvFile(file, csv, error))
        return cannotWrite(file, error);
    return std::nullopt;
}

const TextPair kPdfTitle{QStringLiteral("Als PDF speichern"), QStringLiteral("Export as PDF")};
const TextPair kPdfFilter{QStringLiteral("PDF-Dokumente|*.pdf"), QStringLiteral("PDF documents|*.pdf")};

void PDFExport1Click(planner::Planner& p)
{
    runExport(p, kPdfTitle, kPdfFilter, QStringLiteral("pdf"), [&p](const QString& file) { return exportPdf(p, file); });
}

void savePagesAsPdf(planner::Planner& p, const std::vector<printing::Page>& pages)
{
    runExport(p, kPdfTitle, kPdfFilter, QStringLiteral("pdf"), [&pages](const QString& file) { return writePdf(file, pages); });
}

void Artikelliste1Click(planner::Planner& p)
{
    runExport(p, {QStringLiteral("Artikelliste exportieren"), QStringLiteral("Export article list")},
              {QStringLiteral("CSV-Dateien|*.csv"), QStringLiteral("CSV files|*.csv")}, QStringLiteral("csv"),
              [&p](const QString& file) { return exportArticleList(p, file); });
}

void Modell3D1Click(planner::Planner& p)
{
    runExport(p, {QStringLiteral("3D-Modell exportieren"), QStringLiteral("Export 3D model")},
              {QStringLiteral("glTF-Modelle|*.glb"), QStringLiteral("glTF models|*.glb")}, QStringLiteral("glb"),
              [&p](const QString& file) {
                  views::coverProgress(p, 50);
                  return writeSceneModel(p, file);
              });
}

void DXFExport1Click(planner::Planner& p)
{
    runExport(p, {QStringLiteral("Als DXF exportieren"), QStringLiteral("Export as DXF")},
              {QStringLiteral("DXF-Zeichnungen|*.dxf"), QStringLiteral("DXF drawings|*.dxf")}, QStringLiteral("dxf"),
              [&p](const QString& file) { return exportDxf(p, file); });
}

} // namespace duxo::exports
