#include "long_job.h"

#include <set>

namespace duxo::planner {

namespace {

// The planners a long job runs on; all on the user-interface thread.
std::set<const Planner*>& busy()
{
    static std::set<const Planner*> planners;
    return planners;
}

} // namespace

LongJob::LongJob(Planner& p)
    : m_p(p)
    , m_owner(busy().insert(&p).second)
{
}

LongJob::~LongJob()
{
    if (m_owner)
        busy().erase(&m_p);
}

bool LongJob::running(const Planner& p)
{
    return busy().contains(&p);
}

} // namespace duxo::planner
