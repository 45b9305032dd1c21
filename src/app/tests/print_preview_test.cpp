/*
 * Tests the print preview that the main window opens. The fixture starts a window session, shows
 * it and makes the print pictures come from the window's viewer. print() clicks the print tool
 * button, asks the window for the preview, then waits for it and activates it. The tests check
 * that the preview opens over the disabled main window with four pages and captioned tools, that
 * zoom and paging stop at their limits, and that both ways of closing enable the main window
 * again. They also check that pages reach a printer only through printTo or a confirmed dialog;
 * pdfPages checks the output by counting pages in the written PDF.
 */
#include "window_fixture.h"

#include "planner/texts.h"
#include "printing/pages.h"
#include "ui/print_preview.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace duxo::app {
namespace {

using test::WindowSession;

// Reads the file as Latin-1 and counts "/Type /Page" when no "s" follows, so the single "/Type
// /Pages" tree node is not counted: a file with one /Pages node and four /Page objects gives 4. It
// returns -1 when the file cannot be opened, for example when nothing was written, which no real
// count can equal.
int pdfPages(const QString& file)
{
    QFile read(file);
    if (!read.open(QIODevice::ReadOnly))
        return -1;
    return QString::fromLatin1(read.readAll()).count(QRegularExpression("/Type /Page\\b(?!s)"));
}

class PrintPreviewWindow : public ::testing::Test {
protected:
    // The session member is built before this body runs, so s.started is already known here; a
    // failed start is only recorded, and each test then fails at its own checks.
    PrintPreviewWindow()
    {
        EXPECT_TRUE(s.started);
        s.show();
        // The pictures are frames of the window's viewer, as the window's own port gives them.
        s.ui.snapshotSource = [this] { return s.window.snapshotViewer(); };
    }

    // Prints with the tool button and opens the preview, as the window's port does.
    ui::PrintPreview* print()
    {
        s.widget<QToolButton>("speedbuttonDRUCKEN")->click();
        s.window.showPrintPreview();
        // Null when no preview opened; every test asserts on this before using it.
        auto* preview = s.widget<ui::PrintPreview>(planner::kPreviewWindow);
        if (preview) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
            QApplication::setActiveWindow(preview);
        }
        return preview;
    }

    // A missing button ends only this helper through ASSERT_NE; the calling test goes on with the
    // failure recorded.
    void click(ui::PrintPreview& preview, const char* button)
    {
        auto* tool = preview.findChild<QToolButton*>(button);
        ASSERT_NE(tool, nullptr) << button;
        tool->click();
    }

    // Looks only at the first page, for a text item placed exactly at `at`. An empty result cannot
    // tell a blank value from a missing item.
    QString titleValue(const ui::PrintPreview& preview, QPoint at)
    {
        for (const printing::PageItem& item : preview.pages().front().items)
            if (const auto* text = std::get_if<printing::TextItem>(&item); text && text->at == at)
                return text->text;
        return {};
    }

    WindowSession s{QStringLiteral("D"), QStringLiteral("A")};
};

TEST_F(PrintPreviewWindow, OpensOverTheDisabledWindowWithThePagesAndItsTools)
{
    ui::PrintPreview* preview = print();
    ASSERT_NE(preview, nullptr);
    // The counter shows that this one print opened exactly one preview.
    EXPECT_EQ(s.ui.printPreviews, 1);
    EXPECT_FALSE(s.window.isEnabled());
    EXPECT_TRUE(preview->isEnabled());
    EXPECT_TRUE(preview->isWindow());
    // Not modal, yet the main window is disabled while it is open; the closing test checks that it
    // is enabled again.
    EXPECT_FALSE(preview->isModal());
    EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(preview->windowTitle(), QString::fromUtf8("DUXO Küchenplaner Druckvorschau"));
    EXPECT_FALSE(s.p.imageAUFRISS.isNull());
    EXPECT_FALSE(s.p.image3D.isNull());
    // Both pictures come from snapshotSource, so both have the viewer's size.
    EXPECT_EQ(s.p.imageAUFRISS.size(), s.p.image3D.size()) << "both are pictures of the viewer";
    EXPECT_EQ(preview->pageCount(), 4);
    EXPECT_EQ(preview->pages().size(), 4u);

    struct Tool {
        const char* name;
        const char* caption;
        const char* hint;
    };
    // Captions and tool tips are expected in English, though the session's language is "D".
    const Tool tools[] = {
        {"btnPrint", "Print", "Print pages"},
        {"btnZoomOut", "Zoom Out", "Decrease zoom"},
        {"btnZoomIn", "Zoom In", "Increases zoom"},
        {"btnPriorPage", "Prior Page", "Go to previous page"},
        {"btnNextPage", "Next Page", "Go to next page"},
    };
    for (const Tool& tool : tools) {
        auto* button = preview->findChild<QToolButton*>(tool.name);
        ASSERT_NE(button, nullptr) << tool.name;
        EXPECT_EQ(button->text(), tool.caption);
        EXPECT_EQ(button->toolTip(), tool.hint);
    }
    // Only checked to be there; the closing test uses it to close the preview.
    ASSERT_NE(preview->findChild<QToolButton*>("ToolButton1"), nullptr);

    // Each activation lays the pages out from the current data.
    QApplication::setActiveWindow(&s.window);
    // Changed while the main window is active, so the change can reach the pages only through the
    // preview's next activation.
    s.p.settings.aktAPL = QStringLiteral("XX99");
    QApplication::setActiveWindow(preview);
    EXPECT_EQ(titleValue(*preview, {4500, 4000}), "");
}

TEST_F(PrintPreviewWindow, ZoomsInStepsWithinItsLimitsAndPages)
{
    ui::PrintPreview* preview = print();
    ASSERT_NE(preview, nullptr);
    auto* view = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(view, nullptr);

    struct Step {
        const char* button;
        int times;
        int zoom;
    };
    // Traced from 100: one zoom-in gives 110, two zoom-outs give 90, so each step is 10. Nine more
    // zoom-outs would reach 0 but stop at 10, and 100 zoom-ins stop at 1000.
    const Step zooms[] = {{"btnZoomIn", 1, 110}, {"btnZoomOut", 2, 90}, {"btnZoomOut", 9, 10}, {"btnZoomIn", 100, 1000}};
    EXPECT_EQ(preview->zoom(), 100);
    for (const Step& step : zooms) {
        for (int i = 0; i < step.times; ++i)
            click(*preview, step.button);
        EXPECT_EQ(preview->zoom(), step.zoom) << step.button << " " << step.times;
        // The preview's percentage and the embedded widget's factor must agree: 110 gives 1.1.
        EXPECT_NEAR(view->zoomFactor(), step.zoom / 100.0, 1e-9);
    }

    // The zoom field holds the expected page here. Prior from page 1 stays on 1, next gives 2,
    // three more would reach 5 but stop at 4, and prior gives 3.
    const Step pages[] = {{"btnPriorPage", 1, 1}, {"btnNextPage", 1, 2}, {"btnNextPage", 3, 4}, {"btnPriorPage", 1, 3}};
    EXPECT_EQ(preview->currentPage(), 1);
    for (const Step& step : pages) {
        for (int i = 0; i < step.times; ++i)
            click(*preview, step.button);
        EXPECT_EQ(preview->currentPage(), step.zoom) << step.button << " " << step.times;
    }
}

TEST_F(PrintPreviewWindow, ClosingEnablesTheMainWindowHoweverItCloses)
{
    const std::function<void(ui::PrintPreview&)> closings[] = {
        [this](ui::PrintPreview& preview) { click(preview, "ToolButton1"); },
        [](ui::PrintPreview& preview) { preview.windowHandle()->close(); },
    };
    // Each way of closing opens its own fresh preview first.
    for (const auto& close : closings) {
        ui::PrintPreview* preview = print();
        ASSERT_NE(preview, nullptr);
        ASSERT_FALSE(s.window.isEnabled());
        close(*preview);
        // Lets the events that follow the close be handled before the checks.
        QApplication::processEvents();
        EXPECT_FALSE(preview->isVisible());
        EXPECT_TRUE(s.window.isEnabled());
    }
}

TEST_F(PrintPreviewWindow, PrintsThePagesOnlyWhenTheDialogIsConfirmed)
{
    ui::PrintPreview* preview = print();
    ASSERT_NE(preview, nullptr);
    QTemporaryDir dir;

    // Straight to a PDF printer, as the dialog's confirmation does.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath("direct.pdf"));
    // Prints with no dialog; the checks below read the document name, orientation and page size
    // that printTo set on the given printer.
    ASSERT_TRUE(preview->printTo(pdf));
    EXPECT_EQ(pdfPages(dir.filePath("direct.pdf")), 4);
    EXPECT_EQ(pdf.docName(), "TPrintPreview Sample Print");
    EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(pdf.pageLayout().pageSize().id(), QPageSize::A4);

    // A print that fails is said so.
    QPrinter nowhere(QPrinter::HighResolution);
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the PDF cannot be written.
    nowhere.setOutputFileName(dir.filePath("no/such/folder/failed.pdf"));
    s.ui.messages.clear();
    EXPECT_FALSE(preview->printTo(nowhere));
    EXPECT_EQ(s.ui.messages, QStringList{QStringLiteral("Die Planung konnte nicht gedruckt werden.")});

    // Through the dialog, which the user cancels.
    preview->printer().setOutputFormat(QPrinter::PdfFormat);
    preview->printer().setOutputFileName(dir.filePath("cancelled.pdf"));
    // The zero timer fires from the event loop the dialog runs while click() waits, and rejects
    // whichever modal dialog is active then.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    click(*preview, "btnPrint");
    EXPECT_FALSE(QFile::exists(dir.filePath("cancelled.pdf")));

    // Confirmed, it prints on the printer the dialog has set up.
    preview->printer().setOutputFileName(dir.filePath("confirmed.pdf"));
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    click(*preview, "btnPrint");
    EXPECT_EQ(pdfPages(dir.filePath("confirmed.pdf")), 4);
}

} // namespace
} // namespace duxo::app
