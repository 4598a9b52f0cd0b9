/*
 * Changes variables of the process after noting what each name held before its first change, and
 * undoes this in the destructor. remember() therefore has to run before the variable is touched.
 */
#include "TestSupport/ScopedEnvironment.h"

#include <QtGlobal>

#include <algorithm>

namespace velkin {

ScopedEnvironment::~ScopedEnvironment()
{
    for (auto saved = m_saved.crbegin(); saved != m_saved.crend(); ++saved) {
        if (saved->second)
            qputenv(saved->first.constData(), *saved->second);
        else
            qunsetenv(saved->first.constData());
    }
}

void ScopedEnvironment::set(const char* name, const QByteArray& value)
{
    remember(name);
    qputenv(name, value);
}

void ScopedEnvironment::unset(const char* name)
{
    remember(name);
    qunsetenv(name);
}

void ScopedEnvironment::remember(const char* name)
{
    // Only the first value counts: after 1 is set to 2 and then 3, the destructor must restore 1.
    const bool known = std::any_of(m_saved.cbegin(), m_saved.cend(), [&](const auto& saved) { return saved.first == name; });
    if (!known)
        m_saved.append({ QByteArray(name), qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt });
}

} // namespace velkin
