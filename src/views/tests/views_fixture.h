#pragma once

#include "engine/nodes.h"
#include "planner/state.h"
#include "planner/testing/scripted_ui.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace duxo::views::test {

// The scripted window, which also tells a test when the viewer is drawn and the screen is taken.
struct ViewsUi : planner::testing::ScriptedUi {
    std::function<void()> onRender;
    std::function<void()> onGrabScreen;
    void render() override
    {
        if (onRender)
            onRender();
        ScriptedUi::render();
    }
    QImage grabScreen() override
    {
        if (onGrabScreen)
            onGrabScreen();
        return ScriptedUi::grabScreen();
    }
};

// A planner started in German with the handle range on a copy of the sample catalogue of the working
// directory (the start empties the working tables), with the catalogue browser, the fittings and the
// views attached: it stands in the planning view as the window does after start-up. The window's shadow
// timer is a flag.
struct Session {
    Session();

    // Places a catalogue article at plan (x, y), at its catalogue height, with roll angle `rot`, as a drop
    // into the planning view does; fails the test when it cannot.
    engine::MeshNode& place(const QString& artnr, float x, float y, float rot = 0.0f);
    // The article's part or other child of that name; fails the test when it has none.
    engine::Node& child(const engine::Node& article, const QString& name);
    // The picture of the catalogue's TEXTURE record with that IDENT.
    QImage texture(const QString& ident);

    bool planning() const { return p.currentCamera == p.nodes.camAUF; }
    bool in3D() const { return p.currentCamera == p.nodes.cam3D; }

    QTemporaryDir copy;
    ViewsUi ui;
    planner::Planner p{ui};
    bool timerRunning = false;
    int timerStarts = 0;
};

} // namespace duxo::views::test
