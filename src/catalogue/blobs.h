#pragma once

#include "dataset.h"

#include "engine/mesh.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace duxo::catalogue {

// Largest picture a blob may decode to; anything bigger is refused before memory is taken for it.
inline constexpr int kMaxImageSide = 16384;
inline constexpr qint64 kMaxImagePixels = qint64(32) * 1024 * 1024;

// Decodes a JPEG into an RGB888 image. Bad, truncated or oversized data gives nullopt and, when asked,
// libjpeg's reason in *error; it never crashes.
std::optional<QImage> decodeJpeg(const QByteArray& bytes, QString* error = nullptr);
// Decodes a Windows bitmap (BMP) the same way.
std::optional<QImage> decodeBmp(const QByteArray& bytes, QString* error = nullptr);

// A picture read from a blob field, or the reason it could not be read (to be shown to the user).
struct ImageResult {
    QImage image;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The JPEG in field `blobField` of the current record of `query`; the caller positions the query.
ImageResult LADEJPGFROMADOBLOB(const Dataset& query, const QString& blobField);
// The Windows bitmap in field `blobField` of the current record of `query`.
ImageResult LADEBMPFROMADOBLOB(const Dataset& query, const QString& blobField);

// A message for the user in both languages; the receiver shows the one of the chosen language.
using MessageSink = std::function<void(const QString& de, const QString& en)>;

// Parsed meshes by record, so every mesh blob is parsed once per run. A reopened mesh query starts
// afresh. Failures are kept too: their messages are shown again without parsing again.
class MeshCache {
public:
    struct Entry {
        std::shared_ptr<const engine::MeshData> mesh; // null when the blob cannot be read
        QString error;
    };
    // The entry of the current record of `meshes`, parsing its field `blobField` if it is not known yet.
    const Entry& entry(const Dataset& meshes, const QString& blobField);
    int parseCount() const { return m_parseCount; }
    // Records whose mesh could not be read, since the mesh query was last opened.
    int failureCount() const;

private:
    const Dataset* m_dataset = nullptr;
    std::uint64_t m_generation = 0;
    QHash<QString, Entry> m_entries;
    int m_parseCount = 0;
};

// Finds the first record of `meshes` whose IDENT begins with `ident` and reads the 3DS mesh in its
// field `blobField`. No such record: `ident` + " not found!" goes to `messages` and the result is
// nullopt. A mesh that cannot be read: one message, `ident` + " > Stream nicht lesbar" (English
// " > stream not readable"), and the result is nullopt. Either way the caller's node keeps the mesh it
// has, never another record's. With a cache, each record is parsed once and copies are returned.
std::optional<engine::MeshData> LADE3DSFROMADOBLOB(Dataset& meshes, const QString& ident,
                                                   const QString& blobField, const MessageSink& messages,
                                                   MeshCache* cache = nullptr);
// The same, the parsed mesh shared with the cache and every node that shows it (null where
// LADE3DSFROMADOBLOB gives nothing).
std::shared_ptr<const engine::MeshData> sharedMeshFromBlob(Dataset& meshes, const QString& ident,
                                                           const QString& blobField, const MessageSink& messages,
                                                           MeshCache& cache);

} // namespace duxo::catalogue
