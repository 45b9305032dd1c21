#include "numbers.h"

#include <QLocale>

#include <cmath>

namespace duxo::planner {

std::optional<double> readLocaleNumber(const QString& typed)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(typed.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace duxo::planner
