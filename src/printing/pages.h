#pragma once

#include "page.h"

#include <QDate>

#include <vector>

namespace duxo::planner {
class Planner;
}

namespace duxo::printing {

// The font sizes (points) of the page header and of the title page's body.
inline constexpr int kHeaderFontSize = 16;
inline constexpr int kBodyFontSize = 8;
// The article list: its column, its first line and the distance between lines; a page holds the lines
// that end above the bottom edge of the picture boxes, so that no printer cuts one off.
inline constexpr int kListLeft = 14000;
inline constexpr int kListTop = 3000;
inline constexpr int kListLineHeight = 350;
inline constexpr int kListBottom = 20000;
inline constexpr int kListLinesPerPage = (kListBottom - kListTop) / kListLineHeight;

// Lays out the printed plan from the current data in the planner's language: the title page with
// the colour and fitting choices and the list of the plan's articles (continued on further pages with
// the header when it is longer than a page holds), the page with the plan picture (at a stated scale with
// the dimension chains, when the picture says where the room lies in it), the page with the 3D picture,
// then one elevation per wall with articles, the photo when the user added one, and last the planning
// check's findings. Every page carries the header: frame, logo, the main window's caption and `today`
// in the system's short date format.
std::vector<Page> GeneratePages(planner::Planner& p, const QDate& today = QDate::currentDate());

} // namespace duxo::printing
