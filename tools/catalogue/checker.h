#pragma once

#include <QString>
#include <QStringList>

namespace duxo::tools {

struct CheckReport {
    QStringList problems;
    qint64 articles = 0, parts = 0, meshes = 0, textures = 0, thumbs = 0, bytes = 0;
    bool ok() const { return problems.isEmpty(); }
    QString summary() const;
};

// Opens a catalogue file read-only and checks that every reference the planner follows resolves.
CheckReport checkCatalogue(const QString& path);

// Writes a PNG grid of a sample of thumbnails and textures of a catalogue file.
bool writeContactSheet(const QString& catalogue, const QString& png, QString* error);

} // namespace duxo::tools
