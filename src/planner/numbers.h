#pragma once

#include <QString>

#include <optional>

namespace duxo::planner {

// A number as the user types it, in the user's locale: thousands separators are refused (a German
// "2.5" is not 25), surrounding blanks are ignored, NaN and infinities are not numbers.
std::optional<double> readLocaleNumber(const QString& typed);

} // namespace duxo::planner
