#pragma once

#include "page.h"

#include <vector>

namespace duxo::planner {
class Planner;
}

namespace duxo::printing {

// The planning check's pages, after all others: under the page header, the heading, then each finding
// the user has not dismissed with its rule, its positions and its text, wrapped to the page and
// continued on further pages; "no findings" when there are none.
void addCheckPages(planner::Planner& p, const Page& header, std::vector<Page>& pages);

} // namespace duxo::printing
