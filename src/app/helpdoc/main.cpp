// duxo-helpdoc <Hilfedokument.pdf> <picture folder>: makes the help document at build time.
#include "help_document.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: duxo-helpdoc <out.pdf> <picture folder>\n");
        return 2;
    }
    if (!duxo::app::writeHelpDocument(QString::fromLocal8Bit(argv[1]), QDir(QString::fromLocal8Bit(argv[2])))) {
        std::fprintf(stderr, "duxo-helpdoc: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
