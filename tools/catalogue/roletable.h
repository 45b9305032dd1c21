#pragma once

#include "model.h"

#include <QString>

namespace duxo::tools {

// The role of a sample article for the planner's planning check ("base", "wall", "tall", "corner",
// "sink", "hob", "oven", "dishwasher", "fridge", "hood", "window", "door", "filler", "worktop",
// "decoration", "other"), from its category code and article number; empty where the table has no
// row for it, so the planner falls back on its own reading of the article.
QString articleRole(const ArticleRecord& article);

} // namespace duxo::tools
