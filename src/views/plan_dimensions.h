#pragma once

#include "dimensions.h"

#include <QHash>
#include <QString>

class QPainter;

namespace duxo::engine {
class Node;
}

namespace duxo::planner {
class Planner;
}

namespace duxo::views {

// The check box of the planning panel and the menu command (F6) that show the dimension chains in the
// planning view; both show the same state. Off at start: the planning view stays as it was designed.
inline const QString kDimensionsOption = QStringLiteral("optionBEMASSUNG");
inline const QString kDimensionsMenu = QStringLiteral("Bemassung1");
bool dimensionsShown(const planner::Planner& p);
void optionBEMASSUNGClick(planner::Planner& p);
void Bemassung1Click(planner::Planner& p);

// Reads the placed articles as the plan's drawings see them. What the catalogue says of an article
// number (type, height, the number shown) is read once: the drawings are made again at every pointer
// move of a drag.
// While the pictures for printing are taken the chains are not drawn into them: the pages draw them
// as lines and text of their own.
class HiddenDimensions {
public:
    explicit HiddenDimensions(planner::Planner& p);
    ~HiddenDimensions();
    HiddenDimensions(const HiddenDimensions&) = delete;
    HiddenDimensions& operator=(const HiddenDimensions&) = delete;

private:
    planner::Planner& m_p;
    bool m_shown;
};

class PlanReader {
public:
    RoomPlan read(planner::Planner& p);

private:
    struct Facts {
        QString typ;
        QString shown;
        double height = 0.0;
    };
    const Facts& facts(planner::Planner& p, const QString& artnr);
    void add(planner::Planner& p, const engine::Node& article, RoomPlan& room);

    QHash<QString, Facts> m_facts;
};

// The room area an article's body covers in the plan, whatever its roll angle (x across, y = room z).
QRectF planFootprint(const engine::Node& article);

// Room plan coordinates (x, z) to the viewer's pixels through the planning camera; the identity when
// there is no camera or viewer yet.
QTransform planToViewer(const planner::Planner& p);

// Draws the chains over the planning view while they are shown: the walls' chains outside the room in
// light lines on the dark surround, the free-standing articles' distances in dark lines on the floor.
// Nothing in the 3D view.
void paintPlanDimensions(QPainter& painter, planner::Planner& p, PlanReader& reader);

} // namespace duxo::views
