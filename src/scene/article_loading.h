#pragma once

#include "fitting.h"

#include <QString>
#include <QVector3D>

#include <optional>

namespace duxo::engine {
class MeshNode;
}

namespace duxo::planner {
class Planner;
}

namespace duxo::scene {

// Builds one placed article from its catalogue record and parts list under `freeformARTIKEL`: the
// article node "ARTIKEL_<number>_<Counter>" with its plan symbol and texture, the label (articles of
// type "ARTIKEL"), the collision box (all but free-standing appliances), the front-middle marker, the
// connection poles and one fitted, textured part node per parts-list record, then puts it at plan
// position (posx, posy, posz) with roll angle `rot`. A new article (`neu`) stands at its catalogue
// height above the floor instead of posz. An article number the catalogue does not have is reported
// (once: it joins `missingArticles`) and the placeholder "FRAGEZEICHEN" is built instead. A mesh the
// catalogue does not have leaves a placeholder box of the size it would have had, shown with the
// question mark; a missing texture shows the question mark. The misses are reported in one message.
//
// The new node becomes the current article, `Counter` moves on and `modified` is set. A catalogue record
// whose article number or part names cannot be node names is refused with a message and nothing is
// added; the result is then nullptr. Front texture offsets come from `random` (a generator seeded once
// per run when empty).
engine::MeshNode* LADEARTIKEL(planner::Planner& p, const QString& ARTNR, float posx, float posy, float posz,
                              float rot, bool neu, const UniformRandom& random = {});

// Loads the catalogue mesh `ident` (the first MESH record whose IDENT begins with it) into the node, a
// copy of the mesh parsed once per run. A mesh the catalogue does not have or that cannot be read is
// reported and leaves the node's mesh as it is; false then.
bool loadMesh(planner::Planner& p, engine::MeshNode& node, const QString& ident);

// How far the label lies behind the front face of an article, by its width and family.
float labelOffset(float breite, const QString& kat, const QString& artnr, const QString& artnrneu);

// A connection point "x;y" in millimetres (numbers in the user's locale) as a position in the article
// frame: x/10 across, y/10 in front of the back face. Nothing for a text that is not two numbers.
std::optional<QVector3D> connectionPoint(const QString& text);

// The sequence number at the end of an article node's name, or nothing.
std::optional<int> sequenceNumber(const QString& nodeName);

// After a plan has been opened and its articles renamed to their stored names: `Counter` continues
// above the highest sequence number of the placed articles, so a new article never takes a name a
// restored one bears.
void restoreCounter(planner::Planner& p);

} // namespace duxo::scene
