// Figures for the catalogue layer: JPEG texture decoding, record lookups and working-table writes.
#include "catalogue/blobs.h"
#include "catalogue/dataset.h"
#include "catalogue/queries.h"
#include "catalogue/schema.h"
#include "catalogue/statement.h"
#include "catalogue/table_dataset.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

using namespace duxo::catalogue;

namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock seconds on the steady clock since start.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

QByteArray textureJpeg()
{
    // A wood-like grain: smooth bands with noise, so the file is as busy as a real texture.
    QImage image(512, 512, QImage::Format_RGB888);
    // Fixed seed, so every run encodes the same image and the JPEG size stays the same.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The band swings between -40 and 40; with noise of up to 12 either way, red stays
            // within 98 to 202, green 68 to 132 and blue 48 to 72, all inside 0 to 255.
            const int band = int(40 * std::sin((x + 0.3 * y) * 0.07));
            image.setPixel(x, y, qRgb(150 + band + noise(random), 100 + band / 2 + noise(random), 60 + noise(random)));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 85 on a scale of 0 to 100.
    image.save(&buffer, "JPG", 85);
    return bytes;
}

void benchJpeg()
{
    const QByteArray jpeg = textureJpeg();
    const int runs = 200;
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) {
        // Stops at the first failed decode without printing any timing.
        if (!decodeJpeg(jpeg)) {
            std::printf("decode failed\n");
            return;
        }
    }
    const double seconds = secondsSince(start);
    // Compressed throughput counts the JPEG bytes of all runs; decoded throughput assumes 3 bytes
    // per pixel of 512 × 512.
    std::printf("JPEG decode 512x512 (%lld bytes): %.2f ms each, %.1f MB/s compressed, %.1f MB/s decoded RGB\n",
                static_cast<long long>(jpeg.size()), 1000 * seconds / runs,
                runs * jpeg.size() / seconds / 1e6, runs * 512.0 * 512 * 3 / seconds / 1e6);
}

void fillCatalogue(const QString& directory, int articles)
{
    sqlite3* db = nullptr;
    // Creates HMZ.VCD inside the given directory, so the Database opened on that directory finds
    // it.
    sqlite3_open(QDir(directory).filePath(QStringLiteral("HMZ.VCD")).toUtf8().constData(), &db);
    // All inserts run in one transaction, committed once at the end.
    execute(db, QStringLiteral("BEGIN"));
    for (const QString& statement : schemaStatements())
        execute(db, statement);
    Statement alist(db, QStringLiteral("INSERT INTO ALIST (ARTNR, ARTNRNEU, KAT, T1) VALUES (?, ?, ?, ?)"));
    Statement mesh(db, QStringLiteral("INSERT INTO MESH (IDENT, \"3DS\") VALUES (?, ?)"));
    // Every mesh row carries the same 20000 bytes; the lookups below search only IDENT.
    const QByteArray meshBytes(20000, 'm');
    for (int i = 0; i < articles; ++i) {
        // Zero-padded to five digits: i = 42 gives U00042.
        const QString artnr = QStringLiteral("U%1").arg(i, 5, 10, QLatin1Char('0'));
        alist.bind(1, artnr);
        alist.bind(2, QStringLiteral("N") + artnr);
        alist.bind(3, QStringLiteral("U6065"));
        alist.bind(4, QStringLiteral("Unterschrank %1").arg(i));
        alist.exec();
        // IDENT for i = 42 is F_TU00042_ART, which the prefix F_TU00042 in benchLookups matches.
        mesh.bind(1, QStringLiteral("F_TU%1_ART").arg(i, 5, 10, QLatin1Char('0')));
        mesh.bind(2, meshBytes);
        mesh.exec();
    }
    alist = Statement();
    mesh = Statement();
    execute(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
}

void benchLookups(Database& db, int articles)
{
    Dataset all(db, QStringLiteral("queryALLEARTIKEL"), queryALLEARTIKELSpec());
    auto start = Clock::now();
    all.open();
    std::printf("open ALIST with %d rows: %.2f ms\n", all.count(), 1000 * secondsSince(start));

    const int lookups = 200000;
    std::mt19937 random(3);
    // Keys are drawn from existing articles only.
    std::uniform_int_distribution<int> pick(0, articles - 1);
    QStringList keys;
    for (int i = 0; i < 1000; ++i)
        keys << QStringLiteral("U%1").arg(pick(random), 5, 10, QLatin1Char('0'));
    // One missing key among 1001, cycled by i % 1001, so 199 of the 200000 lookups search for an
    // article that does not exist.
    keys << QStringLiteral("MISSING");
    int found = 0;
    start = Clock::now();
    for (int i = 0; i < lookups; ++i)
        found += all.locate(QStringLiteral("ARTNR"), keys[i % keys.size()]) ? 1 : 0;
    double seconds = secondsSince(start);
    std::printf("locate ARTNR on %d rows: %.0f lookups/s (%.2f us each, %d found)\n", articles, lookups / seconds,
                1e6 * seconds / lookups, found);

    Dataset meshes(db, QStringLiteral("queryMESH"), queryMESHSpec());
    start = Clock::now();
    meshes.open();
    std::printf("open MESH with %d rows (blobs on demand): %.2f ms\n", meshes.count(), 1000 * secondsSince(start));
    start = Clock::now();
    for (int i = 0; i < lookups; ++i)
        found += meshes.locatePrefix(QStringLiteral("IDENT"), QStringLiteral("F_TU%1").arg(i % articles, 5, 10,
                                                                                             QLatin1Char('0')))
            ? 1
            : 0;
    seconds = secondsSince(start);
    std::printf("locatePrefix IDENT on %d rows: %.0f lookups/s (%.2f us each)\n", articles, lookups / seconds,
                1e6 * seconds / lookups);
}

void benchPosts(Database& db)
{
    // POS is one of the tables the schema statements created in fillCatalogue.
    TableDataset pos(db, QStringLiteral("tablePOS"), QStringLiteral("POS"));
    pos.open();
    const int records = 100;
    auto start = Clock::now();
    for (int i = 0; i < records; ++i) {
        pos.append();
        // Idents ARTIKEL_U60_1000 to ARTIKEL_U60_1099, one per appended record.
        pos.setField(QStringLiteral("IDENT"), QStringLiteral("ARTIKEL_U60_%1").arg(1000 + i));
        pos.setField(QStringLiteral("X"), i * 10.0);
        pos.post();
    }
    std::printf("append+post on POS: %.2f ms each\n", 1000 * secondsSince(start) / records);
    start = Clock::now();
    for (int i = 0; i < records; ++i) {
        // Finds each record appended above by its ident; the result of locate is not checked
        // before edit.
        pos.locate(QStringLiteral("IDENT"), QStringLiteral("ARTIKEL_U60_%1").arg(1000 + i));
        pos.edit();
        pos.setField(QStringLiteral("X"), i * 20.0);
        pos.post();
    }
    std::printf("locate+edit+post on POS (%d records): %.2f ms each\n", records,
                1000 * secondsSince(start) / records);
}

} // namespace

int main()
{
    benchJpeg();

    QTemporaryDir dir;
    const int articles = 5000;
    fillCatalogue(dir.path(), articles);
    Database db;
    // An open error ends the benchmark with its English text and exit code 1.
    if (const auto error = db.open(dir.path())) {
        std::printf("%s\n", qPrintable(error->en));
        return 1;
    }
    benchLookups(db, articles);
    benchPosts(db);
    return 0;
}
