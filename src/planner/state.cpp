/*
 * Creates the planner's catalogue database; the catalogue headers included here let its unique
 * pointers delete their objects.
 */
#include "state.h"

#include "catalogue/database.h"
#include "catalogue/datasets.h"
#include "catalogue/jpg_image.h"

namespace duxo::planner {

Planner::Planner(UiPort& port)
    : ui(port)
    , db(std::make_unique<catalogue::Database>())
{
}

Planner::~Planner() = default;

} // namespace duxo::planner
