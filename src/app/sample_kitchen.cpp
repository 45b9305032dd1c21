/*
 * Places a fixed list of articles at set x, y and rotation through `LADEARTIKEL`. After each one
 * that loads, the position list is generated and updated, and the loads that succeed are counted.
 */
#include "sample_kitchen.h"

#include "plans/position_list.h"
#include "scene/article_loading.h"

namespace duxo::app {

int placeSampleKitchen(planner::Planner& p)
{
    struct Placed {
        const char* artnr;
        float x, y, rot;
    };
    static const Placed kitchen[] = {
        {"S6017A", 0, 0, 0},      {"U6065M", 60, 0, 0},     {"SP6065L", 120, 0, 0},   {"UH6065B", 180, 0, 0},
        {"U6065L", 240, 0, 0},    {"U4565S", 300, 0, 0},    {"H6073L", 60, 0, 0},     {"H6073G", 120, 0, 0},
        {"DH60W", 180, 0, 0},     {"H6073R", 240, 0, 0},    {"H4573L", 300, 0, 0},    {"xxF120", 360, 0, 0},
        {"DEKOTISCH120", 190, 300, 0},
    };
    int placed = 0;
    for (const Placed& a : kitchen) {
        // Height is passed as 0 for each article. A failed load is skipped, so the result can be
        // below the thirteen entries.
        if (scene::LADEARTIKEL(p, QString::fromLatin1(a.artnr), a.x, a.y, 0, a.rot, true)) {
            plans::generatePOS(p);
            plans::updatePOS(p);
            ++placed;
        }
    }
    return placed;
}

} // namespace duxo::app
