// The image tools on a frame of 1280 × 1024: the Gaussian blur for the radii of the sunny (1.2) and the
// cloudy (7) soft shadow beside OpenCV's GaussianBlur with the same kernel (where the bench was built
// with OpenCV, see scripts/setup-bench.sh), and the masked blend beside a memcpy of one picture's bytes.
// Each pair runs alternately in one run; medians and their ratio are printed with the machine's load.

#include "bench_support.h"

#include "views/image_tools.h"

#include <QGuiApplication>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#ifdef DUXO_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

using namespace duxo;

namespace {

// 1280 × 3 = 3840 bytes per RGB888 row, a multiple of 4, so the rows carry no padding and the
// OpenCV view below can use bytesPerLine() as its stride.
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kRuns = 15;

// Fills every byte of each row from a generator seeded with `seed`, so each run gets the same
// picture, and the different seeds in blends() keep the picture and the mask unalike.
QImage noise(quint32 seed)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB888);
    QRandomGenerator random(seed);
    for (int y = 0; y < kHeight; ++y) {
        uchar* row = picture.scanLine(y);
        for (int i = 0; i < 3 * kWidth; ++i)
            row[i] = uchar(random.bounded(256));
    }
    return picture;
}

// Medians of the wall-clock and the processor time of a piece of work.
struct Time {
    double wall = 0.0;
    double processor = 0.0;
};

// Two pieces of work timed alternately; `prepare` runs untimed before each.
struct Pair {
    Time first;
    Time second;
    void print(const char* firstName, const char* secondName) const
    {
        std::printf("  %-34s %7.2f ms (processor %7.2f ms)\n", firstName, first.wall, first.processor);
        std::printf("  %-34s %7.2f ms (processor %7.2f ms)\n", secondName, second.wall, second.processor);
        std::printf("  ratio %.2f (processor %.2f)\n", first.wall / second.wall, first.processor / second.processor);
    }
};

// Within each of kRuns rounds, `prepare` runs and then first, then `prepare` and second, so a
// change in machine load falls on both alike. Processor time is read around the whole wall-clock
// measurement. Returns the medians of each list.
Pair alternately(const std::function<void()>& prepare, const std::function<void()>& first,
                 const std::function<void()>& second)
{
    std::vector<double> wall[2];
    std::vector<double> processor[2];
    for (int i = 0; i < kRuns; ++i) {
        for (int which = 0; which < 2; ++which) {
            prepare();
            const double start = bench::processorMilliseconds();
            wall[which].push_back(bench::milliseconds(which == 0 ? first : second));
            processor[which].push_back(bench::processorMilliseconds() - start);
        }
    }
    return {{bench::median(wall[0]), bench::median(processor[0])}, {bench::median(wall[1]), bench::median(processor[1])}};
}

void blurs()
{
    const QImage picture = noise(17);
    for (const double radius : {1.2, 7.0}) {
        views::internal::TKernel K;
        // The OpenCV kernel gets the same width: taps = 2 × Size + 1, so a Size of 3 gives a 7 × 7
        // kernel. Both sides are timed on the same support.
        views::internal::MakeGaussianKernel(K, radius, 255.0, 1.0);
        const int taps = 2 * K.Size + 1;
        QImage blurred;
#ifdef DUXO_BENCH_OPENCV
        // Wraps the picture's bytes without copying them. The const_cast is only there because
        // cv::Mat takes a non-const pointer; GaussianBlur reads `source` and writes `target`.
        const cv::Mat source(kHeight, kWidth, CV_8UC3, const_cast<uchar*>(picture.constBits()),
                             size_t(picture.bytesPerLine()));
        cv::Mat target(kHeight, kWidth, CV_8UC3);
        std::printf("blur %d x %d, radius %.1f, %d taps, medians of %d\n", kWidth, kHeight, radius, taps, kRuns);
        // The untimed copy gives each GBlur fresh noise to blur, so no run blurs the output of the
        // run before it.
        const Pair times = alternately([&] { blurred = picture.copy(); }, [&] { views::GBlur(blurred, radius); },
                                       [&] {
                                           cv::GaussianBlur(source, target, cv::Size(taps, taps), radius, radius,
                                                            cv::BORDER_REPLICATE);
                                       });
        times.print("GBlur", qPrintable(QStringLiteral("OpenCV GaussianBlur (%1 threads)").arg(cv::getNumThreads())));
#else
        std::printf("blur %d x %d, radius %.1f, %d taps, medians of %d (no OpenCV comparison: built without "
                    "OpenCV, run scripts/setup-bench.sh and configure again)\n",
                    kWidth, kHeight, radius, taps, kRuns);
        // Without OpenCV the second piece of work is empty, and only GBlur's time is printed.
        const Pair times = alternately([&] { blurred = picture.copy(); }, [&] { views::GBlur(blurred, radius); },
                                       [] {});
        std::printf("  GBlur %7.2f ms (processor %7.2f ms)\n", times.first.wall, times.first.processor);
#endif
    }
}

void blends()
{
    const QImage picture = noise(23);
    const QImage mask = noise(29);
    QImage black(kWidth, kHeight, QImage::Format_RGB888);
    black.fill(Qt::black);
    QImage base;
    QImage over = picture;
    QImage masking = mask;
    // Sized to one picture: 1280 × 1024 × 3 = 3 932 160 bytes, shown as 3.9 MB.
    std::vector<uchar> copy(size_t(picture.sizeInBytes()));
    std::printf("blend %d x %d on black, medians of %d\n", kWidth, kHeight, kRuns);
    // `base` is reset to a black copy before every run, so each blend starts from the same black
    // base whatever the run before left in it.
    const Pair times = alternately([&] { base = black.copy(); }, [&] { views::AMaskCombine(base, over, masking); },
                                   [&] { std::memcpy(copy.data(), picture.constBits(), copy.size()); });
    times.print("AMaskCombine", qPrintable(QStringLiteral("memcpy of one picture (%1 MB)").arg(copy.size() / 1e6, 0, 'f', 1)));
}

} // namespace

int main(int argc, char** argv)
{
    bench::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    // Line buffering lets each result line appear as it is printed, even when the output goes to a
    // pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The load is printed before and after, so a busy machine shows up beside the figures.
    bench::printLoad();
    blurs();
    blends();
    bench::printLoad();
    return 0;
}
