#pragma once

class QVector3D;

namespace duxo::engine {
class Node;
}

namespace duxo::planner {
class Planner;
}

namespace duxo::fittings {

// How far a plinth or worktop reaches beyond its article, in centimetres.
struct Overhang {
    float left = 0.0f;
    float right = 0.0f;
    float rear = 0.0f;
};

// The overhang in the frame of an article stretched by `articleScale`: its parts sit inside the
// stretched article, so a part reaches `o` centimetres beyond it when it reaches o / stretch in the
// article's own frame. An axis without a stretch keeps the overhang as it is.
Overhang inArticleFrame(const Overhang& o, const QVector3D& articleScale);

// Stretches a plinth part along the article's width and depth (local x and y) so that it reaches the
// overhangs, for an article of catalogue width `breite` and depth `tiefe`; the plinth stands 11 cm
// behind the front. An article 0 wide or at most 11 deep has no plinth to stretch: false, the part
// stays as it is.
bool fitPlinth(engine::Node& plinth, float breite, float tiefe, const Overhang& overhang);

// The same for a worktop part, which is as deep as the article; false for an article 0 wide or deep.
bool fitWorktop(engine::Node& worktop, float breite, float tiefe, const Overhang& overhang);

// Hide the plinth parts (names beginning with "S_" or containing "ZV1016", but not a "FRONTGLAS"
// part) / the worktop parts (names containing "A_") of every article whose position record has
// SOCKEL / APL 0. Articles without a record are left alone; nothing is shown.
void SOCKELENTFERNEN(planner::Planner& p);
void APLENTFERNEN(planner::Planner& p);

// Fit the first plinth part ("S_") / the first worktop part ("A_") of every article to the overhangs of
// its position record, where one of the three is not 0, at the article's stretch.
void SOCKELLINKSRECHTSHINTEN(planner::Planner& p);
void APLLINKSRECHTSHINTEN(planner::Planner& p);

// The plinth and worktop check boxes of the properties panel, after the box took its new state (by
// mouse or by key): a cleared box removes the part from the selected article (its record's SOCKEL / APL
// becomes 0 and the parts are hidden at once, a plinth's "FRONTGLAS" part too), a ticked one brings it
// back (1, shown).
void cbSOCKELClick(planner::Planner& p);
void cbAPLClick(planner::Planner& p);

} // namespace duxo::fittings
