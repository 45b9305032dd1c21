#pragma once

#include <QString>
#include <QVariant>
#include <QVector4D>

#include <functional>
#include <vector>

namespace duxo::engine {
class Node;
}

namespace duxo::planner {
class Planner;
}

namespace duxo::scene {

// Selection marks: the emission colour of an article node's own material.
inline const QVector4D kMarkWhite{1.0f, 1.0f, 1.0f, 1.0f};                  // not selected
inline const QVector4D kMarkAquamarine{0.439216f, 0.858824f, 0.576471f, 1.0f}; // the current article
inline const QVector4D kMarkBlue{0.0f, 0.0f, 1.0f, 1.0f};                   // member of the group selection
void setMark(engine::Node& article, const QVector4D& colour);

// The placed articles in a container (`freeformARTIKEL`, `freeformSELFILUM`, `freeformGROUP`): its
// children whose names contain "ARTIKEL", in child order.
std::vector<engine::Node*> articleNodes(const engine::Node& container);

// The article number inside an article node's name "ARTIKEL_<number>_<sequence>": the text between
// the first and the second "_", without trailing blanks; empty when the name has fewer than two.
QString articleNumber(const QString& nodeName);

// The value of field `FELDNAME` of the article's catalogue record (ALIST, found by the article number
// in the node's name). Empty text for no node and for a null value; an article number the catalogue
// does not have is reported (number + "not found") and gives empty text.
QVariant INFO(planner::Planner& p, const engine::Node* ARTIKEL, const QString& FELDNAME);

// The article's actual width and depth: the extent of its own mesh (the plan symbol, not its parts)
// times its scale factor.
float REALBREITE(const engine::Node& article);
float REALTIEFE(const engine::Node& article);
// The catalogue height times the article's z scale factor.
float REALHOEHE(planner::Planner& p, const engine::Node& article);

// How a copy gets its position record (the position list's generatePOS): the position list sits
// above this subsystem.
using PositionRecordWriter = std::function<bool(planner::Planner&)>;

// Places a copy of the current article at article-space position (posx, posy, posz) with roll angle
// `rot` (callers pass the current article's own, so the copy stands where it stands) and makes the
// copy the current article. The copy takes the source's scale factors, the texture placement of its
// worktop, tile and wall-panel parts, and its position record's sizes and plinth and worktop states.
// Does nothing without a current article.
void COPYARTIKEL(planner::Planner& p, float posx, float posy, float posz, float rot,
                 const PositionRecordWriter& generatePOS);

// Puts the current article, while it is dragged, so that the middle of its body lies on the pointer's
// plan point (`altx`, `alty`). Only the four axis angles are handled; any other roll angle leaves the
// article's origin corner on the point.
void ARTIKELZENTRIEREN(planner::Planner& p);

// The planning-view look of every article: plan symbol drawn with alpha 0.9, part nodes hidden;
// label, boxes and poles keep their visibility.
void HIDEARTIKELCHILDREN(planner::Planner& p);

// Clears the selection: the group goes back to `freeformARTIKEL`, every article is unmarked, no
// article is current, the 3D marker is put away and the properties panel shows zeros, disabled.
void DEMARKIEREN(planner::Planner& p);

// Puts the 3D view's selection marker MARKER3D around the article (its catalogue body and 2 cm more).
void putMarker3D(planner::Planner& p, engine::Node& article);

// Hides the connection poles of every article.
void HIDEUH(planner::Planner& p);

// Writes a number into a number field of the properties panel the way its spin edit shows it: one
// decimal, the chosen language's separator, right-aligned in seven characters.
void setPanelValue(planner::Planner& p, const QString& edit, double value);

} // namespace duxo::scene
