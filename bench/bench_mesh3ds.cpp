// Parse throughput of read3ds on a part mesh of catalogue size: 20 objects, 20 000 triangles.
#include "engine/mesh3ds.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace duxo::engine;

namespace {

constexpr int kObjects = 20;
constexpr int kColumns = 25;
constexpr int kRows = 20; // 25 x 20 quads: 1000 triangles per object
constexpr int kRuns = 51;

// A wavy 100 cm sheet, textured once, so the numbers are not all alike.
MeshObject sheet(int index)
{
    // The grid has (25 + 1) × (20 + 1) = 546 vertices, with one texture coordinate for each.
    MeshObject object;
    object.name = QStringLiteral("F_TU_T%1").arg(index);
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            const float u = float(column) / kColumns;
            const float v = float(row) / kRows;
            // Each vertex's height is −index minus 0.5 × ((7c + 3r) mod 5). That makes it wave in
            // steps of 0.5 between 0 and 2 below the object's own level, and each object lies one
            // unit under the one before.
            object.vertices.emplace_back(100 * u, -float(index) - 0.5f * float((column * 7 + row * 3) % 5), 100 * v);
            object.texCoords.emplace_back(u, v);
        }
    }
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Row-major index: row 1, column 2 is 1 × 26 + 2 = 28, and `above` is 54. The quad is
            // split along its diagonal from corner to above + 1.
            const std::uint32_t corner = std::uint32_t(row * (kColumns + 1) + column);
            const std::uint32_t above = corner + kColumns + 1;
            object.faces.push_back({corner, corner + 1, above + 1});
            object.faces.push_back({corner, above + 1, above});
        }
    }
    // Objects 4, 9, 14 and 19 are hidden, 4 of the 20.
    object.visible = index % 5 != 4;
    return object;
}

// Median wall time of one call, in seconds.
double medianSeconds(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) * 1e-9);
    }
    // nth_element puts the 26th smallest of the 51 times at index 25 without sorting the rest.
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

} // namespace

int main()
{
    MeshData mesh;
    for (int i = 0; i < kObjects; ++i)
        mesh.push_back(sheet(i));
    const QByteArray bytes = write3ds(mesh);
    // The timing only goes ahead once the written bytes are not empty and read back.
    if (bytes.isEmpty() || !read3ds(bytes)) {
        std::fprintf(stderr, "bench_mesh3ds: the sample mesh does not round-trip\n");
        return 1;
    }

    // The results add up in `sink`, and the exit status depends on it, so neither call's result
    // goes unused. If it stays 0 the program returns 1.
    std::size_t sink = 0;
    const double parse = medianSeconds([&] { sink += read3ds(bytes)->size(); });
    const double write = medianSeconds([&] { sink += std::size_t(write3ds(mesh).size()); });
    // MB here means 1024 × 1024 bytes, for both rates.
    const double megabytes = double(bytes.size()) / (1024.0 * 1024.0);

    std::printf("bench_mesh3ds: %d objects, %d triangles, %lld bytes (median of %d runs)\n", kObjects,
                kObjects * kColumns * kRows * 2, static_cast<long long>(bytes.size()), kRuns);
    std::printf("  read3ds : %8.3f ms  %8.1f MB/s  %8.1f meshes/s\n", parse * 1e3, megabytes / parse, 1.0 / parse);
    std::printf("  write3ds: %8.3f ms  %8.1f MB/s  %8.1f meshes/s\n", write * 1e3, megabytes / write, 1.0 / write);
    return sink == 0;
}
