// The planning check on a plan of 300 articles (sample catalogue HMZ.VCD in the working directory): what
// the planner runs after each completed change — reading the plan from the scene and running every
// rule — in processor time, the first run (catalogue records read) apart from the later ones.

#include "bench_support.h"
#include "checks/checker.h"
#include "plans/position_list.h"
#include "scene/article_ops.h"

#include <cstdio>
#include <vector>

using namespace duxo;

namespace {

constexpr int kArticles = 300;
constexpr int kRuns = 50;

} // namespace

int main(int argc, char** argv)
{
    bench::StartedPlanner session(argc, argv);
    if (!session.started)
        return 1;
    planner::Planner& p = session.p;
    bench::fillRoomWithUnits(p, kArticles, 45.0f, [&p] { plans::generatePOS(p); });
    scene::DEMARKIEREN(p);

    checks::Checker checker(p);
    std::size_t findings = 0;
    const double firstStart = bench::processorMilliseconds();
    findings = checker.findings(checker.plan()).size();
    const double first = bench::processorMilliseconds() - firstStart;

    std::vector<double> read, rules, whole;
    for (int i = 0; i < kRuns; ++i) {
        const double t0 = bench::processorMilliseconds();
        const checks::Plan plan = checker.plan();
        const double t1 = bench::processorMilliseconds();
        findings = checker.findings(plan).size();
        const double t2 = bench::processorMilliseconds();
        read.push_back(t1 - t0);
        rules.push_back(t2 - t1);
        whole.push_back(t2 - t0);
    }
    bench::printLoad();
    std::printf("planning check, %d articles, %zu findings, %d runs (processor time)\n", kArticles, findings, kRuns);
    std::printf("  first run (catalogue read)   %8.2f ms\n", first);
    std::printf("  plan from the scene          %8.2f ms median\n", bench::median(read));
    std::printf("  all rules                    %8.2f ms median\n", bench::median(rules));
    std::printf("  whole check                  %8.2f ms median, %.2f ms slowest (goal: 10 ms)\n", bench::median(whole),
                *std::max_element(whole.begin(), whole.end()));
    return 0;
}
