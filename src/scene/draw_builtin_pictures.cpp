// Draws the built-in pictures for embedding: `duxo-builtin-pictures FOLDER NAME...` writes each picture
// as FOLDER/NAME. The names must be exactly those the drawings have, so the build's list cannot drift
// from them.
#include "scene/builtin_drawings.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <cstdio>

using namespace duxo::scene;

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: duxo-builtin-pictures FOLDER NAME...\n");
        return 2;
    }
    QSet<QString> asked;
    for (int i = 2; i < argc; ++i)
        asked.insert(QString::fromLocal8Bit(argv[i]));
    QSet<QString> known;
    for (const builtin::Drawing& drawing : builtin::drawings())
        known.insert(QString::fromLatin1(drawing.name));
    if (asked != known) {
        std::fprintf(stderr, "duxo-builtin-pictures: the names given are not those of the drawings: %s\n",
                     qPrintable(QStringList(known.values()).join(u' ')));
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "duxo-builtin-pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const builtin::Drawing& drawing : builtin::drawings()) {
        QFile file(folder.filePath(QString::fromLatin1(drawing.name)));
        const QByteArray bytes = builtin::encodeRaw(drawing.draw());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            std::fprintf(stderr, "duxo-builtin-pictures: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
