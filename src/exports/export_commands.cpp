/*
 * Turns the plan-menu commands into written files: PDF pages, a CSV article list, a binary glTF
 * model and a DXF drawing. Each command gives runExport a dialog title, a filter, an extension and
 * a work function. runExport holds a long job, asks for a file until it clashes with neither the
 * plan nor the catalogue file, covers the view, runs the work and shows any returned reason in the
 * planner's language. Each work function returns nothing on success, else a reason in both
 * languages.
 */
#include "export_commands.h"

#include "article_list.h"
#include "dxf_writer.h"
#include "gltf_writer.h"
#include "output_check.h"

#include "catalogue/database.h"
#include "catalogue/datasets.h"
#include "planner/long_job.h"
#include "planner/state.h"
#include "plans/safe_files.h"
#include "printing/page_painter.h"
#include "printing/pages.h"
#include "printing/print_command.h"
#include "views/cover.h"
#include "views/view_modes.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>

namespace duxo::exports {

namespace {

using planner::TextPair;

// The name of the plan with another extension, as the file dialog suggests it.
QString suggestion(const planner::Planner& p, const QString& extension)
{
    // The plan's own file name comes from the save dialog's control, with a default name for a
    // plan never saved. Only the last suffix is swapped: "C:/Plans/Kitchen.v2.hmz" with "pdf"
    // gives "C:/Plans/Kitchen.v2.pdf".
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
    // The job lives to the end of the function, so the dialog, the work and the uncovering all run
    // under it.
    const planner::LongJob job(p);
    if (job.refused())
        return;
    QString file;
    // An empty name means the dialog was cancelled. A conflicting name is explained, and the
    // dialog opens again.
    for (;;) {
        file = p.ui.saveFileName(planner::text(p, title), planner::text(p, filter), suggestion(p, extension));
        if (file.isEmpty())
            return;
        // Without an open database the catalogue path is empty.
        const std::optional<TextPair> conflict = outputConflict(
            file, p.controls.text(QStringLiteral("SaveDialog")), p.db ? p.db->filePath() : QString());
        if (!conflict)
            break;
        p.ui.message(planner::text(p, *conflict));
    }
    // The work may raise this further (the PDF to 80, the 3D model to 50).
    views::coverProgress(p, 10);
    views::ABDECK(p);
    const std::optional<TextPair> error = work(file);
    // The view is uncovered before any error message is shown.
    views::AUFDECK(p);
    if (error)
        p.ui.message(planner::text(p, *error));
}

// %1 is the file with native separators, and %2 the unknown article numbers, one per line.
const TextPair kListWithoutTexts{
    QStringLiteral("Die Artikelliste „%1“ wurde geschrieben; diese Artikel stehen ohne Beschreibung darin:\r%2"),
    QStringLiteral("The article list \"%1\" was written; these articles are in it without a description:\r%2")};

Language language(const planner::Planner& p)
{
    return p.german() ? Language::German : Language::English;
}

} // namespace

// Records whether the box was checked when the export began.
WallUnitsKept::WallUnitsKept(planner::Planner& p)
    : m_p(p)
    , m_hidden(p.controls.isChecked(kHideWallUnits))
{
}

WallUnitsKept::~WallUnitsKept()
{
    // Acts only if the box was checked at the start and is clear now. It checks the box again and
    // runs the box's own click handler, so the view hides the wall units again.
    if (!m_hidden || m_p.controls.isChecked(kHideWallUnits))
        return;
    m_p.controls.setChecked(kHideWallUnits, true);
    views::optionHIDEOBERSCHRAENKEClick(m_p);
}

std::optional<TextPair> writePdf(const QString& file, const std::vector<printing::Page>& pages)
{
    // The document is made whole in memory first, so that a disk that fills up or refuses it leaves an
    // earlier file as it was and the reason can be told.
    QByteArray document;
    {
        // The inner block ends the writer and the buffer before `document` is handed on.
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("DUXO Küchenplaner 17b"));
        writer.setCreator(QStringLiteral("DUXO Küchenplaner 17b"));
        writer.setResolution(600);
        // No margins, so the pages are drawn over the whole landscape sheet.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        // When drawing fails, nothing is written, and the reason is worded with the file name.
        if (!printing::printPages(writer, pages))
            return plans::cannotWrite(file, {QStringLiteral("die Seiten können nicht gezeichnet werden"),
                                             QStringLiteral("the pages cannot be drawn")});
    }
    if (std::optional<TextPair> reason = plans::replaceFile(file, document))
        return plans::cannotWrite(file, *reason);
    return std::nullopt;
}

std::optional<TextPair> exportPdf(planner::Planner& p, const QString& file)
{
    std::optional<TextPair> error;
    {
        // The block's end restores the box only after SKETCHMODUS has returned to the planning
        // view, and before the final render.
        const WallUnitsKept kept(p);
        printing::takePictures(p);
        views::coverProgress(p, 80);
        error = writePdf(file, printing::GeneratePages(p));
        views::SKETCHMODUS(p);
    }
    views::render(p);
    return error;
}

std::optional<TextPair> exportArticleList(planner::Planner& p, const QString& file)
{
    // The texts are read from the dataset once locate has found the number. A number not found
    // gives no article.
    catalogue::Dataset& all = p.data->queryALLEARTIKEL;
    const ArticleLookup lookup = [&all](const QString& artnr) -> std::optional<CatalogueArticle> {
        if (!all.locate(QStringLiteral("ARTNR"), artnr))
            return std::nullopt;
        const auto text = [&all](const char* field) { return all.text(QLatin1StringView(field)); };
        return CatalogueArticle{text("TYP"), text("T1"), text("T1E"), text("PHINWEIS"), text("PHINWEISE")};
    };
    QStringList unknown;
    const QString csv = articleListCsv(p.data->tablePOS.dump(), lookup, language(p), unknown);
    // On a failed write no message about missing texts is shown.
    if (std::optional<TextPair> failed = writeCsvFile(file, csv))
        return failed;
    // The list is written all the same; the user learns which lines lack their texts.
    if (!unknown.isEmpty())
        p.ui.message(planner::text(p, kListWithoutTexts).arg(QDir::toNativeSeparators(file), unknown.join(u'\r')));
    return std::nullopt;
}

const TextPair kPdfTitle{QStringLiteral("Als PDF speichern"), QStringLiteral("Export as PDF")};
// The filter is given as "description|pattern", and both PDF commands share it.
const TextPair kPdfFilter{QStringLiteral("PDF-Dokumente|*.pdf"), QStringLiteral("PDF documents|*.pdf")};

void PDFExport1Click(planner::Planner& p)
{
    runExport(p, kPdfTitle, kPdfFilter, QStringLiteral("pdf"), [&p](const QString& file) { return exportPdf(p, file); });
}

void savePagesAsPdf(planner::Planner& p, const std::vector<printing::Page>& pages)
{
    // The preview's pages are written as they are, without new pictures or a change of view. They
    // are captured by reference, which holds because runExport finishes before returning.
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
    // The planner is passed so exportDxf can take the plan from it.
    runExport(p, {QStringLiteral("Als DXF exportieren"), QStringLiteral("Export as DXF")},
              {QStringLiteral("DXF-Zeichnungen|*.dxf"), QStringLiteral("DXF drawings|*.dxf")}, QStringLiteral("dxf"),
              [&p](const QString& file) { return exportDxf(p, file); });
}

} // namespace duxo::exports
