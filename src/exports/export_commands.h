#pragma once

#include "planner/texts.h"
#include "printing/page.h"

#include <QString>

#include <optional>
#include <vector>

namespace duxo::planner {
class Planner;
}

namespace duxo::exports {

// Keeps the "hide wall units" box as the user left it across an export that takes its pictures or its
// model in the 3D look, which shows every wall unit and clears the box.
class WallUnitsKept {
public:
    explicit WallUnitsKept(planner::Planner& p);
    ~WallUnitsKept();
    WallUnitsKept(const WallUnitsKept&) = delete;
    WallUnitsKept& operator=(const WallUnitsKept&) = delete;

private:
    static inline const QString kHideWallUnits = QStringLiteral("optionHIDEOBERSCHRAENKE");
    planner::Planner& m_p;
    bool m_hidden;
};

// The printed pages as a PDF file: A4 landscape, one sheet per page, texts as text. Nothing when it
// worked, else what went wrong in both languages.
std::optional<planner::TextPair> writePdf(const QString& file, const std::vector<printing::Page>& pages);

// The pages printing would print, pictures taken now, written as a PDF file; ends in the planning view
// as printing does. Nothing when it worked, else what went wrong.
std::optional<planner::TextPair> exportPdf(planner::Planner& p, const QString& file);

// The plan's article list as `duxo-plan articles` writes it, with the texts of the planner's catalogue,
// as a CSV file that spreadsheet programs open in the planner's language (UTF-8 with byte-order mark).
std::optional<planner::TextPair> exportArticleList(planner::Planner& p, const QString& file);

// The menu commands of the plan menu: each asks for the file to write, does the work under the cover
// panel with its progress, and says what went wrong. Nothing happens while another long job runs.
void PDFExport1Click(planner::Planner& p);
void Artikelliste1Click(planner::Planner& p);
void Modell3D1Click(planner::Planner& p);
void DXFExport1Click(planner::Planner& p);
// The same for the print preview's pages as they are laid out.
void savePagesAsPdf(planner::Planner& p, const std::vector<printing::Page>& pages);

} // namespace duxo::exports
