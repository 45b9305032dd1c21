#pragma once

#include "planner/state.h"
#include "planner/uiport.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace duxo::render {
class OffscreenContext;
class Renderer;
} // namespace duxo::render

namespace duxo::app {

// The planner without a window, for the command line: the trees, the fittings and the views installed
// as in the planner, started on a catalogue. Messages go to `report`; questions are answered No and
// file dialogs cancelled, since nobody is there to answer; the viewer's pictures are drawn by an
// offscreen renderer of `viewerSize`, made when the first picture is asked for. Needs a
// QGuiApplication; pictures need a platform with OpenGL (a display).
class HeadlessPlanner : public planner::UiPort {
public:
    static constexpr QSize kViewerSize{1280, 800};

    explicit HeadlessPlanner(std::function<void(const QString&)> report, QSize viewerSize = kViewerSize);
    ~HeadlessPlanner() override;

    // The start-up in language `sprache` ("D" or "E") with range "A" on the catalogue file or folder
    // `catalogue`; false when it failed (reported).
    bool start(const QString& sprache, const QString& catalogue);

    // Why the last picture could not be drawn; empty while pictures work.
    const QString& pictureError() const { return m_pictureError; }

    void message(const QString& text) override;
    planner::Answer question(const QString& text, bool withCancel = false) override;
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    void render() override {}
    void beep(int, int) override {}
    QImage snapshot() override;

    planner::Planner p{*this};

private:
    std::function<void(const QString&)> m_report;
    QSize m_viewerSize;
    std::unique_ptr<render::OffscreenContext> m_context;
    std::unique_ptr<render::Renderer> m_renderer;
    QString m_pictureError;
};

} // namespace duxo::app
