#pragma once

namespace duxo::planner {

class Planner;

// One long job at a time. Long jobs let pending user input run between their steps (so the cover
// panel's progress shows); a second one started from that input would rebuild the scene under the
// first. The first job holds the planner for its lifetime; a job started while it runs is refused.
class LongJob {
public:
    explicit LongJob(Planner& p);
    ~LongJob();
    LongJob(const LongJob&) = delete;
    LongJob& operator=(const LongJob&) = delete;

    bool refused() const { return !m_owner; }
    // Whether a long job runs on the planner.
    static bool running(const Planner& p);

private:
    const Planner& m_p;
    bool m_owner;
};

// Runs `job` as a long job: not at all while another one runs.
template <typename Job>
void runAsLongJob(Planner& p, Job&& job)
{
    const LongJob guard(p);
    if (!guard.refused())
        job(p);
}

} // namespace duxo::planner
