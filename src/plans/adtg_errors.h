#pragma once

#include "plans/adtg_reader.h"

namespace duxo::plans::adtg {

AdtgError notATablegram();
AdtgError truncated(qsizetype fileSize);
// A structure that cannot be right; the texts say what, in German and English, without a full stop.
AdtgError damaged(qsizetype offset, const QString& german, const QString& english);
AdtgError unsupported(const QString& german, const QString& english);
AdtgError unknownEncoding(const char* name);
// More than a plan can hold; the texts say of what ("mehr als 100000 Zeilen").
AdtgError tooLarge(const QString& german, const QString& english);

} // namespace duxo::plans::adtg
