#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

namespace duxo::plans::test {

// The recordset vectors were saved on a Korean Windows.
inline constexpr char kVectorEncoding[] = "windows-949";

// Paths of the .adtg vectors beside their .xml twins, found through DUXO_TEST_DATA (the repository
// root), sorted; empty when the variable is not set.
QStringList adtgVectorPaths();

QByteArray readFile(const QString& path);
// Where the column descriptors of a tablegram start: after the header and the three sized elements
// in front of them. The bytes must hold at least that much.
qsizetype columnDescriptorsOffset(const QByteArray& tablegram);
// The .xml file saved with the recordset of an .adtg vector.
QString xmlTwin(const QString& adtgPath);

} // namespace duxo::plans::test
