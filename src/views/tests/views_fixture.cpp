/*
 * Builds the test session: the sample catalogue is copied into a temporary folder and made
 * writable, the browser, fittings and views are attached, the shadow timer is replaced by a flag
 * and a counter, and the planner is started on the copy. The helpers look things up through the
 * planner and fail the test when they find nothing.
 */
#include "views_fixture.h"

#include "views/views.h"

#include "app/startup.h"
#include "browse/browser.h"
#include "catalogue/database.h"
#include "fittings/attach.h"
#include "scene/article_loading.h"
#include "scene/article_ops.h"
#include "scene/material_library.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace duxo::views::test {

Session::Session()
{
    const QString name = QString::fromLatin1(catalogue::Database::kFileName);
    EXPECT_TRUE(QFile::copy(QDir::current().filePath(name), copy.filePath(name)));
    // Made owner-writable so the start-up can empty the working tables of the copy.
    QFile(copy.filePath(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    browse::attach(p);
    fittings::attach(p);
    views::attach(p);
    // The timer only sets the flag and counts its starts, so tests can check when a view starts or
    // stops it.
    p.routines.startTimerSHADOWS = [this] {
        timerRunning = true;
        ++timerStarts;
    };
    p.routines.stopTimerSHADOWS = [this] { timerRunning = false; };
    p.viewerWidth = 800;
    p.viewerHeight = 600;
    EXPECT_TRUE(app::FormCreate(p, QStringLiteral("D"), QStringLiteral("A"), copy.path()))
        << ui.messages.join(u'\n').toStdString();
}

engine::MeshNode& Session::place(const QString& artnr, float x, float y, float rot)
{
    engine::MeshNode* article = scene::LADEARTIKEL(p, artnr, x, y, 0.0f, rot, true);
    EXPECT_TRUE(article) << artnr.toStdString();
    // Throwing ends the test here rather than letting it go on with a reference to nothing.
    if (!article)
        throw std::runtime_error("article not placed");
    // Runs after each placement, as a drop into the planning view does.
    scene::HIDEARTIKELCHILDREN(p);
    return *article;
}

engine::Node& Session::child(const engine::Node& article, const QString& name)
{
    engine::Node* found = article.findChild(name);
    EXPECT_TRUE(found) << article.name().toStdString() << " has no " << name.toStdString();
    if (!found)
        throw std::runtime_error("no such child");
    return *found;
}

QImage Session::texture(const QString& ident)
{
    const QImage picture = scene::texturePicture(p, ident);
    EXPECT_FALSE(picture.isNull()) << ident.toStdString();
    return picture;
}

} // namespace duxo::views::test
