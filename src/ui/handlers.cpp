#include "handlers.h"

namespace duxo::ui {

void Handlers::install(const QString& name, std::function<void()> handler)
{
    m_handlers.insert(name, std::move(handler));
}

bool Handlers::run(const QString& name) const
{
    const auto it = m_handlers.constFind(name);
    if (it == m_handlers.cend() || !*it)
        return false;
    // A copy: the handler may install handlers and so move the one running.
    const std::function<void()> handler = *it;
    handler();
    if (m_afterEach)
        m_afterEach(name);
    return true;
}

} // namespace duxo::ui
