#pragma once

#include "roles.h"

#include "planner/texts.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

namespace duxo::checks {

// Plan coordinates: X across the room from the left wall, Y from the front wall, Z up; centimetres.

// A front that opens: its face as a segment on the plan from its left end to its right end (as seen
// standing in front of it), its height band, and how it opens.
struct Front {
    enum class Kind { Door, Drawer, ApplianceDoor };
    Kind kind = Kind::Door;
    QPointF left;
    QPointF right;
    double z0 = 0;
    double z1 = 0;
    bool hingedRight = false; // doors
    double reach = 0;         // doors: their width; drawers and let-down doors: how far they come out
};

// One placed article as the rules see it.
struct Item {
    QString ident;   // node name
    int position = 0; // place in the position list, from 1
    QString label;   // the article number the plan shows
    QString nameDe;
    QString nameEn;
    Role role = Role::Other;
    QRectF box;       // footprint (axis-aligned around the turned body)
    double z0 = 0;
    double z1 = 0;
    QPointF normal;   // where its front looks (unit)
    QPointF frontLeft, frontRight; // its front face as seen from the front
    QRectF hob;       // the hob itself where the article holds one (else its footprint)
    std::vector<Front> fronts;
    // The handles shown on its fronts, each as a footprint with its height band.
    struct Handle {
        QRectF box;
        double z0 = 0;
        double z1 = 0;
    };
    std::vector<Handle> handles;

    bool onFloor() const { return z0 < 10.0; }
    bool isTall() const;
};

struct Plan {
    double width = 500;
    double depth = 500;
    double height = 250;
    std::vector<Item> items;
};

// What a rule found: the articles concerned (indices into Plan::items), the text in both languages
// that says what is wrong and what to do, the place to show and, for door clashes, the regions the
// opened fronts sweep.
struct Finding {
    QString rule;
    std::vector<int> items;
    planner::TextPair text;
    QRectF spot;
    std::vector<QRectF> swings;
    double swingZ0 = 0;
    double swingZ1 = 0;
};

// The rule identifiers in the order the rules run.
const std::vector<QString>& ruleIds();

// Runs every rule on the plan. A rule whose article the plan lacks (a hob, a sink) says nothing.
std::vector<Finding> runRules(const Plan& plan);

} // namespace duxo::checks
