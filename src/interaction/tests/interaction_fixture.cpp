/*
 * Builds a planner for interaction tests on a private copy of the catalogue and offers helpers to
 * place articles and drive the viewer's pointer handlers. The constructor copies the catalogue
 * file into a temporary directory and applies the requested SQL statements with sqlite. It then
 * attaches the browse, fittings and views modules and starts the planner on that directory, so
 * start-up sees the changed copy. Finally it ticks the snapping options, fills the step boxes,
 * sets the viewer size and fits the planning camera. The helpers place, pixel, middle, plan and
 * the record readers all work on the Planner `p` that the constructor has started.
 */
#include "interaction_fixture.h"

#include "interaction/pointer.h"

#include "app/startup.h"
#include "browse/browser.h"
#include "catalogue/database.h"
#include "catalogue/queries.h"
#include "engine/camera.h"
#include "engine/nodes.h"
#include "fittings/attach.h"
#include "plans/position_list.h"
#include "scene/article_loading.h"
#include "scene/article_ops.h"
#include "scene/camera_reset.h"
#include "views/views.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace duxo::interaction::test {

Session::Session(const QStringList& changes)
{
    const QString name = QString::fromLatin1(catalogue::Database::kFileName);
    // The catalogue file is taken from the working directory of the test run and copied into the
    // temporary directory.
    const QString target = copy.filePath(name);
    EXPECT_TRUE(QFile::copy(QDir::current().filePath(name), target));
    // Gives the owner read and write access so that sqlite can apply the changes to the copy.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(target.toUtf8().constData(), &db), SQLITE_OK);
    // Statements run in the given order. A failing one reports sqlite's message, but the loop goes
    // on with the rest because EXPECT does not stop the test.
    for (const QString& sql : changes)
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The connection is closed before start-up, so the planner opens a file that holds every
    // change.
    sqlite3_close(db);
    // The modules are attached before FormCreate, so start-up runs with the catalogue, fittings
    // and views in place.
    browse::attach(p);
    fittings::attach(p);
    views::attach(p);
    const bool started = app::FormCreate(p, QStringLiteral("D"), QStringLiteral("A"), copy.path());
    // On failure the messages that the scripted UI collected during start-up explain the reason.
    EXPECT_TRUE(started) << ui.messages.join(u'\n').toStdString();
    // Clearing the start-up messages lets a test's check that `ui.messages` is empty see only its
    // own messages.
    ui.messages.clear();
    // Start-up is expected to leave the planning camera current. pixel() projects through the
    // current camera.
    EXPECT_EQ(p.currentCamera, p.nodes.camAUF);
    // The window's design: the snapping options ticked, the step boxes at their first entries.
    for (const char* option : {"optionWANDROT", "optionWANDSNAP", "optionOBJEKTFANG"})
        p.controls.setChecked(QLatin1StringView(option), true);
    for (const auto& [box, text] : {std::pair{"editMOVE", "15"}, std::pair{"editROTATE", "90"},
                                    std::pair{"edit3dupdown", "13"}, std::pair{"edit3DMOVE", "15"}})
        p.controls.setText(QLatin1StringView(box), QLatin1StringView(text));
    // The black plane under the plan is scenery: a press on empty floor starts a rubber band.
    p.nodes.planeSCHWARZ->setPickable(false);
    // pixel() projects with these sizes, so they set the pixel grid that every press, move and
    // release uses.
    p.viewerWidth = 1280;
    p.viewerHeight = 1024;
    scene::CAMAUFEINBOXEN(p);
}

engine::MeshNode& Session::place(const QString& artnr, float x, float y, float z, float roll)
{
    engine::MeshNode* article = scene::LADEARTIKEL(p, artnr, x, y, z, roll, false);
    EXPECT_NE(article, nullptr) << artnr.toStdString();
    // Generating and updating the position list writes the new article's record, which hasRecord
    // and recordValue later find by IDENT.
    EXPECT_TRUE(plans::generatePOS(p));
    EXPECT_TRUE(plans::updatePOS(p));
    scene::HIDEARTIKELCHILDREN(p);
    scene::DEMARKIEREN(p);
    // Clearing the flag makes a test's later check of `modified` show only what its own key or
    // pointer input changed.
    p.modified = false;
    return *article;
}

QPoint Session::pixel(float roomX, float roomZ) const
{
    // Tests pass plan coordinates (X, Y) here as room X and Z. The point lies on the floor with
    // height 0.
    return engine::project(*p.currentCamera, p.viewerWidth, p.viewerHeight, {roomX, 0.0f, roomZ}).pixel.toPoint();
}

QVector2D Session::middle(const engine::Node& article) const
{
    // The footprint's centre is mapped through the local matrix into the parent's coordinates. Its
    // Y is then negated to give plan Y, as plan() does for the origin.
    const QVector3D centre = article.localMatrix().map(article.localExtents().centre());
    return {centre.x(), -centre.y()};
}

QVector2D Session::plan(const engine::Node& article)
{
    return {article.position().x(), -article.position().y()};
}

bool Session::hasRecord(const engine::Node& article)
{
    // `locate` also moves tablePOS's current record onto the match, which recordValue depends on.
    return p.data->tablePOS.locate(QStringLiteral("IDENT"), article.name());
}

double Session::recordValue(const engine::Node& article, const QString& field)
{
    EXPECT_TRUE(hasRecord(article)) << article.name().toStdString();
    // Reads the field from the record that hasRecord just made current. When no record was found,
    // the number comes from whatever record happens to be current.
    return p.data->tablePOS.number(field);
}

void Session::pressThumbnail(const QString& kat, const QString& artnr)
{
    catalogue::Dataset& alist = p.data->queryALIST;
    alist.setQuery(catalogue::categoryQuery(kat));
    // An ASSERT failure returns from this helper only. The caller's own checks, such as on
    // dragstart, then show the failure.
    ASSERT_TRUE(alist.open());
    ASSERT_TRUE(alist.locate(QStringLiteral("ARTNR"), artnr)) << artnr.toStdString();
    // Acts as a press on the selector over the located record. Later moves over the viewer then
    // carry it as a drag from the catalogue.
    browse::selectorMouseDown(p);
}

void Session::press(QPoint at, ShiftState shift, Qt::MouseButton button)
{
    viewer3DMouseDown(p, button, shift, at.x(), at.y());
}

void Session::move(QPoint at, ShiftState shift)
{
    viewer3DMouseMove(p, shift, at.x(), at.y());
}

void Session::release(QPoint at, Qt::MouseButton button)
{
    // A release carries an empty shift state whatever keys a test held during the press.
    viewer3DMouseUp(p, button, {}, at.x(), at.y());
}

} // namespace duxo::interaction::test
