/*
 * Implements the material library's lookup and replacement by name, and resolves a node's material
 * through that library. Lookup is a linear search for an exact name match, and the const find
 * reuses the non-const one.
 */
#include "material.h"

#include <algorithm>

namespace duxo::engine {

Material& MaterialLibrary::add(const QString& name, const Material& material)
{
    // Assigning through the found pointer keeps the entry's position and keeps references from
    // earlier add calls valid.
    if (Material* existing = find(name)) {
        *existing = material;
        return *existing;
    }
    // Each material lives behind a unique_ptr, so its reference survives the vector reallocating.
    m_entries.emplace_back(name, std::make_unique<Material>(material));
    return *m_entries.back().second;
}

Material* MaterialLibrary::find(const QString& name)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.first == name; });
    return it == m_entries.end() ? nullptr : it->second.get();
}

const Material* MaterialLibrary::find(const QString& name) const
{
    return const_cast<MaterialLibrary*>(this)->find(name);
}

QStringList MaterialLibrary::names() const
{
    QStringList names;
    names.reserve(int(m_entries.size()));
    for (const auto& entry : m_entries)
        names << entry.first;
    return names;
}

const Material& NodeMaterial::effective(const MaterialLibrary& library) const
{
    if (isLinked()) {
        // A link to a name the library lacks falls through to the own material.
        if (const Material* linked = library.find(libMaterialName))
            return *linked;
    }
    return own;
}

} // namespace duxo::engine
