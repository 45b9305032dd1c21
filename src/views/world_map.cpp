/*
 * WORLDMAP walks each article of the article group and picks its worktop and plinth mesh parts by
 * name. It turns each part's absolute position into a run along the room for the article's snapped
 * roll. It then shifts the V coordinates of the selected mesh objects to match. Only objects whose
 * V actually changes are written through editMesh.
 */
#include "world_map.h"

#include "cover.h"

#include "engine/nodes.h"
#include "planner/state.h"
#include "scene/article_ops.h"

#include <optional>

namespace duxo::views {

namespace {

bool alignedPart(const engine::Node& part)
{
    // This matches anywhere in the name, whereas the object test below only matches at the start.
    return part.name().contains(u"A_") || part.name().contains(u"S_0");
}

bool alignedObject(const engine::MeshObject& object)
{
    for (const char16_t* mark : {u"F_TUOU", u"F_TUVH", u"WORLD", u"ALLER"}) {
        if (object.name.startsWith(QStringView(mark)))
            return true;
    }
    return false;
}

// Where along the room the article's width runs from the part, in metres (one texture repeat is 100
// cm); nothing for an angle other than the four right ones.
std::optional<float> roomRun(float roll, const QVector3D& at)
{
    // The comparisons are exact, so a roll that is not exactly one of the four gives nullopt.
    // Example: x = 250 at roll 0 gives 2.5, while at roll 180 it gives -2.5.
    if (roll == 0.0f)
        return at.x() / 100.0f;
    if (roll == -90.0f)
        return at.z() / 100.0f;
    if (roll == 90.0f)
        return -at.z() / 100.0f;
    if (roll == 180.0f)
        return -at.x() / 100.0f;
    return std::nullopt;
}

void alignPart(engine::MeshNode& part, float run)
{
    const engine::MeshData& mesh = part.mesh();
    for (std::size_t i = 0; i < mesh.size(); ++i) {
        if (!alignedObject(mesh[i]) || mesh[i].texCoords.empty())
            continue;
        // The shift is measured from the first coordinate only, so each object keeps its internal
        // layout. Example: a first V of 0.4 and a run of 2.5 move every V by 2.1.
        const float shift = run - mesh[i].texCoords.front().y();
        // With a zero shift, editMesh is never called and the mesh is left unedited.
        if (shift == 0.0f)
            continue;
        for (QVector2D& coord : part.editMesh()[i].texCoords)
            coord.setY(coord.y() + shift);
    }
}

} // namespace

void WORLDMAP(planner::Planner& p)
{
    for (engine::Node* article : scene::articleNodes(*p.nodes.freeformARTIKEL)) {
        for (const auto& child : article->children()) {
            auto* part = child->as<engine::MeshNode>();
            if (!part || !alignedPart(*part))
                continue;
            const float roll = engine::rightAngleRoll(article->rollAngle());
            if (const std::optional<float> run = roomRun(roll, part->absolutePosition()))
                alignPart(*part, *run);
        }
    }
    render(p);
}

} // namespace duxo::views
