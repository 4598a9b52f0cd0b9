/*
 * Subscribes once to a D-Bus signal and passes its boolean on to the registered callbacks. A
 * failed start() leaves the watch unstarted, so it can be tried again.
 */
#include "Platform/SleepWatch.h"

#include "Core/Support/Log.h"

namespace velkin {

SleepWatch::SleepWatch(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
}

SleepWatch::~SleepWatch() = default;

bool SleepWatch::start()
{
    if (m_isWatching)
        return true;
    m_isWatching = m_bus.isConnected()
        && m_bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
            SLOT(prepareForSleep(bool)));
    if (!m_isWatching)
        qCInfo(Log::agents()) << "No system bus: sleep and wake go unnoticed.";
    return m_isWatching;
}

void SleepWatch::prepareForSleep(bool starting)
{
    // True comes before sleep, false after waking; unset callbacks are skipped. A callback must
    // not add further ones, since growing the vector would invalidate this loop.
    for (const Callbacks& callbacks : m_callbacks) {
        const auto& callback = starting ? callbacks.willSleep : callbacks.didWake;
        if (callback)
            callback();
    }
}

} // namespace velkin
