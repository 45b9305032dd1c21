#include "data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace duxo::planner {

QStringList dataFolders()
{
    QStringList folders;
    // Without an application object the program's place is unknown; only the working folder is left.
    if (QCoreApplication::instance()) {
        const QDir program(QCoreApplication::applicationDirPath());
        folders << program.absolutePath() << QDir::cleanPath(program.absoluteFilePath(QStringLiteral(DUXO_INSTALLED_DATA)));
    }
    folders << QDir::currentPath();
    return folders;
}

QString findDataFile(const QString& name)
{
    for (const QString& folder : dataFolders()) {
        const QFileInfo file(QDir(folder), name);
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

} // namespace duxo::planner
