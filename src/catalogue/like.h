#pragma once

#include <QString>

#include <optional>

namespace duxo::catalogue {

// SQL LIKE as the catalogue search needs it: '%' any run, '_' one character, an optional escape
// character, and case folded for all letters (Ä matches ä, É matches é; ß stays ß). SQLite's own LIKE
// folds ASCII only, which would make "küche" miss "KÜCHE".
bool likeMatches(const QString& pattern, const QString& text, std::optional<QChar> escape = std::nullopt);

// The pattern that finds `text` anywhere, with the LIKE characters in it taken literally ('\' escapes).
QString containsPattern(const QString& text);

} // namespace duxo::catalogue
