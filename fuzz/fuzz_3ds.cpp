// read3ds on arbitrary bytes: it must reject with a reason or give a mesh that write3ds
// stores and read3ds gets back bit for bit.
#include "engine/mesh3ds.h"

#include <cstdint>
#include <cstring>

using namespace duxo::engine;

namespace {

template <typename V>
bool sameBits(const std::vector<V>& a, const std::vector<V>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(V)) == 0);
}

bool sameMesh(const MeshData& a, const MeshData& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].visible != b[i].visible || a[i].faces != b[i].faces
            || !sameBits(a[i].vertices, b[i].vertices) || !sameBits(a[i].texCoords, b[i].texCoords))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto mesh = read3ds(bytes, &error);
    if (!mesh) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    const auto again = read3ds(write3ds(*mesh));
    if (!again || !sameMesh(*mesh, *again))
        __builtin_trap();
    return 0;
}
