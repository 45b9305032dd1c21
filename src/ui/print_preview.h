#pragma once

#include "printing/page.h"

#include <QPrinter>
#include <QWidget>

#include <vector>

class QPrintPreviewWidget;

namespace duxo::planner {
class Planner;
}

namespace duxo::ui {

// The print preview window `formPREVIEW`: the printed pages of the plan with tool buttons to print,
// zoom and page through them and to close the window. It is not modal; the main window stays
// disabled while it is open and is enabled again however it closes. Each activation lays the pages
// out afresh from the planner's current data.
class PrintPreview : public QWidget {
    Q_OBJECT
public:
    // Zoom in percent of the printed size: where it starts, its step and its limits.
    static constexpr int kInitialZoom = 100;
    static constexpr int kZoomStep = 10;
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 1000;
    // The print job's title.
    static inline const QString kJobTitle = QStringLiteral("TPrintPreview Sample Print");

    explicit PrintPreview(planner::Planner& p, QWidget* parent = nullptr);

    const std::vector<printing::Page>& pages() const { return m_pages; }
    int zoom() const { return m_zoom; }
    // 1-based, as the page buttons count.
    int currentPage() const;
    int pageCount() const;

    // The printer the Print button prints on, with the options the user last confirmed.
    QPrinter& printer() { return m_printer; }
    // Prints the pages on `printer` with the preview's printer options (A4 landscape, the job title).
    // A print that fails is said so to the user.
    bool printTo(QPrinter& printer);

    // The tool buttons.
    void btnPrintClick();
    void btnZoomOutClick();
    void btnZoomInClick();
    void btnPriorPageClick();
    void btnNextPageClick();
    // The pages as a PDF file, with the file dialog ("Als PDF speichern…").
    void btnPdfClick();
    void ToolButton1Click();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormActivate();
    void FormClose();
    void setZoom(int percent);

    planner::Planner& m_p;
    QPrinter m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    std::vector<printing::Page> m_pages;
    int m_zoom = kInitialZoom;
};

} // namespace duxo::ui
