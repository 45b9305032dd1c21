/*
 * Reads 3DS mesh blobs into MeshData. MeshCache keeps parse results keyed by blob field and row id
 * for one dataset at one generation, failures included. loadMesh first moves the mesh query to the
 * record whose IDENT begins with the requested ident, then parses or takes the cached entry, and
 * reports misses and unreadable blobs in both languages. One entry point returns a copy of the
 * mesh, with the cache optional; the other returns a shared pointer and always goes through the
 * cache.
 */
#include "blobs.h"

#include "engine/mesh3ds.h"

namespace duxo::catalogue {

const MeshCache::Entry& MeshCache::entry(const Dataset& meshes, const QString& blobField)
{
    // A cache serves one dataset at one generation; another dataset or re-read rows empty it.
    if (m_dataset != &meshes || m_generation != meshes.generation()) {
        m_entries.clear();
        m_dataset = &meshes;
        m_generation = meshes.generation();
    }
    // For field X and row 17 the key is X, a newline, then 17; different fields of one record get
    // separate entries.
    const QString key = blobField + u'\n' + QString::number(meshes.rowId());
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        // A failed parse is stored too, with the reader's error text and no mesh, so it is not
        // parsed again and failureCount sees it.
        Entry parsed;
        ++m_parseCount;
        if (std::optional<engine::MeshData> mesh = engine::read3ds(meshes.blob(blobField), &parsed.error))
            parsed.mesh = std::make_shared<const engine::MeshData>(std::move(*mesh));
        it = m_entries.insert(key, std::move(parsed));
    }
    return it.value();
}

namespace {

std::shared_ptr<const engine::MeshData> loadMesh(Dataset& meshes, const QString& ident, const QString& blobField,
                                                 const MessageSink& messages, MeshCache* cache)
{
    const auto say = [&messages](const QString& de, const QString& en) {
        if (messages)
            messages(de, en);
    };
    // The record the query still stands on after a miss is another mesh's: never load that.
    if (!meshes.locatePrefix(QStringLiteral("IDENT"), ident)) {
        const QString notFound = ident + QStringLiteral(" not found!");
        say(notFound, notFound);
        return nullptr;
    }

    MeshCache::Entry parsed;
    // Without a cache the parse result lives only in this local entry.
    const MeshCache::Entry* entry = &parsed;
    if (cache) {
        entry = &cache->entry(meshes, blobField);
    } else if (std::optional<engine::MeshData> mesh = engine::read3ds(meshes.blob(blobField), &parsed.error)) {
        parsed.mesh = std::make_shared<const engine::MeshData>(std::move(*mesh));
    }
    if (!entry->mesh) {
        // The reader's own reason is technical English; the user learns which mesh cannot be read.
        say(ident + QStringLiteral(" > Stream nicht lesbar"), ident + QStringLiteral(" > stream not readable"));
        return nullptr;
    }
    // With a cache the returned pointer shares the mesh held by the cache entry.
    return entry->mesh;
}

} // namespace

int MeshCache::failureCount() const
{
    int failed = 0;
    for (const Entry& entry : m_entries) {
        if (!entry.mesh)
            ++failed;
    }
    return failed;
}

std::optional<engine::MeshData> LADE3DSFROMADOBLOB(Dataset& meshes, const QString& ident,
                                                   const QString& blobField, const MessageSink& messages,
                                                   MeshCache* cache)
{
    // The mesh is copied out of the shared pointer.
    if (std::shared_ptr<const engine::MeshData> mesh = loadMesh(meshes, ident, blobField, messages, cache))
        return *mesh;
    return std::nullopt;
}

std::shared_ptr<const engine::MeshData> sharedMeshFromBlob(Dataset& meshes, const QString& ident,
                                                           const QString& blobField, const MessageSink& messages,
                                                           MeshCache& cache)
{
    return loadMesh(meshes, ident, blobField, messages, &cache);
}

} // namespace duxo::catalogue
