/*
 * Implements the print preview window. A tool bar is built from a table of button designs, each
 * bound to a member function, above a QPrintPreviewWidget. Whenever the preview widget asks for
 * pages, it gets m_pages drawn by printing::printPages. FormActivate rebuilds m_pages from the
 * planner and refreshes the view; it runs on show and on every window activation. FormClose
 * enables the main window again. Zoom is held as an integer percent, clamped to its limits, and
 * handed to the view as a factor.
 */
#include "print_preview.h"

#include "exports/export_commands.h"
#include "planner/state.h"
#include "planner/texts.h"
#include "printing/page_painter.h"
#include "printing/pages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace duxo::ui {

namespace {

// One row of the tool bar: object name, caption, tooltip and the member function its clicked
// signal is connected to.
struct ToolButtonDesign {
    const char* name;
    const char* caption;
    const char* hint;
    void (PrintPreview::*click)();
};

// German and English text; planner::text picks the one for the planner's language.
const planner::TextPair kNotPrinted{QStringLiteral("Die Planung konnte nicht gedruckt werden."),
                                    QStringLiteral("The planning could not be printed.")};

// The tool buttons from left to right; the last closes the window.
const ToolButtonDesign kToolButtons[] = {
    {"btnPrint", "Print", "Print pages", &PrintPreview::btnPrintClick},
    {"btnZoomOut", "Zoom Out", "Decrease zoom", &PrintPreview::btnZoomOutClick},
    {"btnZoomIn", "Zoom In", "Increases zoom", &PrintPreview::btnZoomInClick},
    {"btnPriorPage", "Prior Page", "Go to previous page", &PrintPreview::btnPriorPageClick},
    {"btnNextPage", "Next Page", "Go to next page", &PrintPreview::btnNextPageClick},
    {"btnPdf", "Export as PDF…", "Save the pages as a PDF file", &PrintPreview::btnPdfClick},
    {"ToolButton1", "Close", "Close the preview", &PrintPreview::ToolButton1Click},
};

// Used on the preview's own printer at construction and again on every printer passed to printTo,
// so each print is A4 landscape with the job title.
void setJobOptions(QPrinter& printer)
{
    printer.setDocName(PrintPreview::kJobTitle);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
}

} // namespace

PrintPreview::PrintPreview(planner::Planner& p, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_p(p)
    , m_printer(QPrinter::HighResolution)
{
    // The title is set in German here; FormActivate relabels only the PDF button.
    setWindowTitle(planner::texts::previewCaption.de);
    setJobOptions(m_printer);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    // Buttons are created in table order, and each object name is set so FormActivate can find
    // "btnPdf" by name.
    for (const ToolButtonDesign& design : kToolButtons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1StringView(design.name));
        button->setText(QLatin1StringView(design.caption));
        button->setToolTip(QLatin1StringView(design.hint));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, design.click);
        bar->addWidget(button);
    }
    bar->addStretch(1);
    column->addLayout(bar);

    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // kInitialZoom 100 gives factor 1.0, the printed size.
    m_view->setZoomFactor(m_zoom / 100.0);
    // The view emits this on every updatePreview. It then paints whatever m_pages holds at that
    // moment; the success flag of printPages is not used here.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { printing::printPages(*printer, m_pages); });
    column->addWidget(m_view, 1);
}

int PrintPreview::currentPage() const
{
    return m_view->currentPage();
}

int PrintPreview::pageCount() const
{
    return m_view->pageCount();
}

// The pages printed are the ones last built by FormActivate, the same ones the preview shows.
bool PrintPreview::printTo(QPrinter& printer)
{
    setJobOptions(printer);
    if (printing::printPages(printer, m_pages))
        return true;
    m_p.ui.message(planner::text(m_p, kNotPrinted));
    return false;
}

void PrintPreview::btnPrintClick()
{
    // The dialog edits m_printer in place. Cancelling prints nothing, and printTo then sets page
    // size, orientation and title again.
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printTo(m_printer);
}

// With the step of 10 from 100 the zoom goes 100, 90, … down to 10, where the clamp in setZoom
// holds it.
void PrintPreview::btnZoomOutClick()
{
    setZoom(m_zoom - kZoomStep);
}

void PrintPreview::btnZoomInClick()
{
    setZoom(m_zoom + kZoomStep);
}

void PrintPreview::btnPriorPageClick()
{
    // The view ignores a page outside the document.
    m_view->setCurrentPage(m_view->currentPage() - 1);
}

// As with the prior page, the view ignores a step past the last page.
void PrintPreview::btnNextPageClick()
{
    m_view->setCurrentPage(m_view->currentPage() + 1);
}

// Exports the same m_pages the preview shows.
void PrintPreview::btnPdfClick()
{
    exports::savePagesAsPdf(m_p, m_pages);
}

void PrintPreview::ToolButton1Click()
{
    close();
}

bool PrintPreview::event(QEvent* event)
{
    // Pages are rebuilt before the base class handles the activation, so returning to the window
    // shows the planner's current data.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void PrintPreview::showEvent(QShowEvent* event)
{
    // Another window may hold the activation; the pages must be there all the same.
    FormActivate();
    QWidget::showEvent(event);
}

void PrintPreview::closeEvent(QCloseEvent* event)
{
    // Runs before the base handler, so the main window is enabled again whichever way the window
    // is closed.
    FormClose();
    QWidget::closeEvent(event);
}

// Order matters: m_pages must be rebuilt before updatePreview, because the repaint it triggers
// draws m_pages through the paintRequested handler.
void PrintPreview::FormActivate()
{
    if (auto* pdf = findChild<QToolButton*>(QStringLiteral("btnPdf"))) {
        pdf->setText(m_p.tr(QStringLiteral("Als PDF speichern…"), QStringLiteral("Export as PDF…")));
        pdf->setToolTip(m_p.tr(QStringLiteral("Die Seiten als PDF-Datei speichern"), QStringLiteral("Save the pages as a PDF file")));
    }
    m_pages = printing::GeneratePages(m_p);
    m_view->updatePreview();
}

void PrintPreview::FormClose()
{
    // Only re-enables the main window; nothing in this file disables it.
    m_p.controls.setEnabled(planner::kMainWindow, true);
}

void PrintPreview::setZoom(int percent)
{
    // For example 1000 + 10 gives 1010, which is clamped to kMaxZoom 1000, so zooming in at the
    // limit changes nothing.
    m_zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    m_view->setZoomFactor(m_zoom / 100.0);
}

} // namespace duxo::ui
