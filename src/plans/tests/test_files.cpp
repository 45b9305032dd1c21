/*
 * Locates and reads the recordset test vectors for the plans tests. The .adtg files are found
 * under the root named by DUXO_TEST_DATA. The helpers also read a file's bytes, find where a
 * tablegram's column descriptors start, and name the .xml file saved beside each vector.
 */
#include "test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtEndian>

namespace duxo::plans::test {

namespace {

QString vectorFolder(const QString& sub)
{
    const QString root = qEnvironmentVariable("DUXO_TEST_DATA");
    // When the variable is unset the folder is empty, and filesUnder then returns no paths.
    return root.isEmpty() ? QString() : root + QStringLiteral("/src/plans/tests/vectors/") + sub;
}

QStringList filesUnder(const QString& folder, const QStringList& patterns)
{
    QStringList paths;
    if (folder.isEmpty())
        return paths;
    QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    // Sorting gives the same order on every file system, so test runs list the vectors the same
    // way.
    paths.sort();
    return paths;
}

} // namespace

QStringList adtgVectorPaths()
{
    QStringList paths = filesUnder(vectorFolder(QStringLiteral("generated")), {QStringLiteral("*.adtg")});
    // Generated vectors come first, then exhaustive ones, each group sorted on its own.
    paths += filesUnder(vectorFolder(QStringLiteral("exhaustive")), {QStringLiteral("*.adtg")});
    return paths;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qsizetype columnDescriptorsOffset(const QByteArray& tablegram)
{
    // Byte 1 holds the header length and two bytes precede it. Each of the three elements is a
    // byte, then a 16-bit little-endian length, then its data. With a header byte of 4 the first
    // element starts at 6, and a length of 10 moves to 19.
    qsizetype at = 2 + quint8(tablegram[1]);
    for (int element = 0; element < 3; ++element)
        at += 3 + qFromLittleEndian<quint16>(tablegram.constData() + at + 1);
    return at;
}

QString xmlTwin(const QString& adtgPath)
{
    // Only the four letters are chopped and the dot stays, so "a.adtg" becomes "a.xml".
    return adtgPath.chopped(int(qstrlen("adtg"))) + QStringLiteral("xml");
}

} // namespace duxo::plans::test
