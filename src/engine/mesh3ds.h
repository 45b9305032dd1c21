#pragma once

#include "mesh.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace duxo::engine {

// Reads an Autodesk 3DS file held in memory: one MeshObject per mesh object of the file,
// with its name, vertices, texture coordinates, faces and hidden flag. Materials of the
// file are ignored. Bad or hostile bytes give std::nullopt and a message in *error.
std::optional<MeshData> read3ds(const QByteArray& bytes, QString* error = nullptr);

// Writes the objects as a 3DS file (what the catalogue generator stores in MESH.3DS). A mesh 3DS
// cannot hold (a name over 63 characters, more than 65535 vertices or faces, texture coordinates
// not one per vertex, a face index out of range) gives an empty array.
QByteArray write3ds(const MeshData& mesh);

} // namespace duxo::engine
