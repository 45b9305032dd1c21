// The photo of the sample kitchen (sample catalogue HMZ.VCD in the working directory) at 1280 × 1024 in
// daylight and in artificial light, as `duxo-plan photo` makes it: for each, the photo in the time
// given (60 s), then a reference of 16 times the samples; prints the relative RMSE of the denoised photo
// against the denoised reference, the samples per second, how busy the processors were, the pixels
// brighter than 4× their neighbourhood, and the machine's load before and after.
//
//   bench_photo [--size WxH] [--seconds N] [--factor F] [--light daylight|artificial|both] [--pictures DIR]
//               [--save-plan FILE.HMZ]
//
// Both cores are busy for (1 + F) × N seconds per light: run it under `nice -n 19` on a shared machine.
// With --pictures the photos and references are saved there as PNG; --save-plan writes the kitchen as a
// plan (for `duxo-plan photo` or the planner) and ends.

#include "app/headless.h"
#include "app/sample_kitchen.h"
#include "photo/denoise.h"
#include "photo/kitchen_scene.h"
#include "photo/photo_job.h"
#include "planner/state.h"
#include "plans/plan_files.h"
#include "plans/position_list.h"
#include "catalogue/datasets.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

using namespace duxo;

namespace {

double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

QString load()
{
    double avg[3] = {0, 0, 0};
    if (getloadavg(avg, 3) != 3)
        return QStringLiteral("?");
    return QStringLiteral("%1 %2 %3").arg(avg[0], 0, 'f', 2).arg(avg[1], 0, 'f', 2).arg(avg[2], 0, 'f', 2);
}

struct Developed {
    std::vector<photo::Vec3> radiance; // denoised
    QImage picture;
    int samples = 0;
    double wall = 0.0;
    double processor = 0.0;
    double denoise = 0.0;
};

Developed make(const photo::PhotoScene& scene, int width, int height, double seconds, int samples)
{
    using Clock = std::chrono::steady_clock;
    photo::Tracer tracer(scene);
    photo::RenderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.seconds = seconds;
    settings.samples = samples;
    settings.threads = 2;
    settings.clampLuminance = photo::kClampLuminance;
    Developed d;
    const Clock::time_point start = Clock::now();
    const double cpu = processorSeconds();
    tracer.render(settings);
    const Clock::time_point traced = Clock::now();
    d.radiance = photo::denoise(width, height, tracer.radiance(), tracer.guides());
    d.picture = photo::developPhoto(tracer);
    d.denoise = std::chrono::duration<double>(Clock::now() - traced).count();
    d.wall = std::chrono::duration<double>(Clock::now() - start).count();
    d.processor = processorSeconds() - cpu;
    d.samples = tracer.samples();
    return d;
}

// sqrt(Σ (a − b)² / Σ b²) over the pixels' luminance.
double relativeRmse(const std::vector<photo::Vec3>& a, const std::vector<photo::Vec3>& b)
{
    double error = 0.0, energy = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double d = double(photo::luminance(a[i])) - double(photo::luminance(b[i]));
        error += d * d;
        energy += double(photo::luminance(b[i])) * double(photo::luminance(b[i]));
    }
    return energy > 0.0 ? std::sqrt(error / energy) : 0.0;
}

// The same on the developed 8-bit pictures, as the customer sees them.
double pictureRmse(const QImage& a, const QImage& b)
{
    double error = 0.0, energy = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const double ga = qGray(a.pixel(x, y)), gb = qGray(b.pixel(x, y));
            error += (ga - gb) * (ga - gb);
            energy += gb * gb;
        }
    }
    return energy > 0.0 ? std::sqrt(error / energy) : 0.0;
}

// Pixels of the developed picture brighter than 4× the mean of the 5 × 5 around them (themselves left out).
int fireflies(const QImage& picture)
{
    const int w = picture.width(), h = picture.height();
    std::vector<int> grey(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            grey[std::size_t(y * w + x)] = qGray(picture.pixel(x, y));
    int count = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double sum = 0.0;
            int n = 0;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int qx = x + dx, qy = y + dy;
                    if ((dx || dy) && qx >= 0 && qy >= 0 && qx < w && qy < h) {
                        sum += grey[std::size_t(qy * w + qx)];
                        ++n;
                    }
                }
            }
            const double mean = sum / n;
            count += grey[std::size_t(y * w + x)] > 4.0 * mean && grey[std::size_t(y * w + x)] > 8;
        }
    }
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("WxH"), QStringLiteral("size"), QStringLiteral("1280x1024"));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("s"), QStringLiteral("seconds"), QStringLiteral("60"));
    const QCommandLineOption factorOption(QStringLiteral("factor"), QStringLiteral("f"), QStringLiteral("factor"), QStringLiteral("16"));
    const QCommandLineOption lightOption(QStringLiteral("light"), QStringLiteral("l"), QStringLiteral("light"), QStringLiteral("both"));
    const QCommandLineOption picturesOption(QStringLiteral("pictures"), QStringLiteral("dir"), QStringLiteral("dir"));
    const QCommandLineOption planOption(QStringLiteral("save-plan"), QStringLiteral("file"), QStringLiteral("file"));
    parser.addOptions({sizeOption, secondsOption, factorOption, lightOption, picturesOption, planOption});
    parser.process(app);
    const QStringList size = parser.value(sizeOption).split(u'x');
    const int width = size.value(0).toInt(), height = size.value(1).toInt();
    const double seconds = parser.value(secondsOption).toDouble();
    const int factor = parser.value(factorOption).toInt();
    if (width < 16 || height < 16 || seconds <= 0 || factor < 1) {
        std::fprintf(stderr, "bench_photo: bad --size, --seconds or --factor\n");
        return 2;
    }

    app::HeadlessPlanner headless([](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    if (!headless.start(QStringLiteral("E"), QDir::currentPath()))
        return 1;
    const int articles = app::placeSampleKitchen(headless.p);
    if (parser.isSet(planOption)) {
        planner::Planner& p = headless.p;
        const bool saved = plans::GENERIEREKOPF(p)
            && !plans::writePlanFiles(parser.value(planOption), p.data->tableKOPF.dump(), p.data->tablePOS.dump());
        std::printf("%s %s\n", saved ? "wrote" : "cannot write", qPrintable(parser.value(planOption)));
        return saved ? 0 : 1;
    }

    std::vector<std::pair<QString, photo::Lighting>> lights;
    const QString light = parser.value(lightOption);
    if (light == u"both" || light == u"daylight")
        lights.emplace_back(QStringLiteral("daylight"), photo::Lighting::Daylight);
    if (light == u"both" || light == u"artificial")
        lights.emplace_back(QStringLiteral("artificial"), photo::Lighting::Artificial);

    std::printf("bench_photo: sample kitchen (%d articles), %d x %d, %.0f s per photo, reference %d x the samples\n",
                articles, width, height, seconds, factor);
    std::printf("machine: %u processors, load average %s\n", std::thread::hardware_concurrency(), qPrintable(load()));
    for (const auto& [name, lighting] : lights) {
        const photo::KitchenScene kitchen = photo::kitchenScene(headless.p, lighting);
        const Developed photo = make(kitchen.scene, width, height, seconds * 0.93 - 1.0, 0);
        const Developed reference = make(kitchen.scene, width, height, 0.0, photo.samples * factor);
        const double rmse = relativeRmse(photo.radiance, reference.radiance);
        std::printf("%-10s photo %6.1f s wall (denoise %.1f s), %4d samples/pixel, %.2f samples/pixel/s, %.2f Mpaths/s, "
                    "processor %.0f %% of 2 cores\n",
                    qPrintable(name), photo.wall, photo.denoise, photo.samples, photo.samples / (photo.wall - photo.denoise),
                    photo.samples * double(width) * height / (photo.wall - photo.denoise) * 1e-6,
                    100.0 * photo.processor / (2.0 * photo.wall));
        std::printf("%-10s reference %6.1f s wall, %d samples/pixel\n", qPrintable(name), reference.wall, reference.samples);
        std::printf("%-10s relative RMSE (luminance, linear) %.2f %%, on the developed picture %.2f %%; "
                    "pixels over 4x their neighbourhood: %d (reference %d)\n",
                    qPrintable(name), 100.0 * rmse, 100.0 * pictureRmse(photo.picture, reference.picture),
                    fireflies(photo.picture), fireflies(reference.picture));
        std::printf("load average now %s\n", qPrintable(load()));
        std::fflush(stdout);
        if (parser.isSet(picturesOption)) {
            const QDir dir(parser.value(picturesOption));
            photo.picture.save(dir.filePath(QStringLiteral("photo_%1.png").arg(name)));
            reference.picture.save(dir.filePath(QStringLiteral("photo_%1_reference.png").arg(name)));
        }
    }
    return 0;
}
