#pragma once

#include <QString>
#include <QStringList>

namespace duxo::planner {

// The folders the planner's read-only files (the catalogue HMZ.VCD, the help document) are looked for
// in, first to last: the program's own folder (build/bin), the data folder of the prefix it is
// installed in (<prefix>/share/duxo, found from the program's place), and the working folder.
QStringList dataFolders();

// The path of `name` in the first of the data folders that holds it; empty when none does.
QString findDataFile(const QString& name);

} // namespace duxo::planner
