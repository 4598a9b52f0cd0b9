#include "Core/Support/SaveRetry.h"

#include "Core/Support/Log.h"

namespace velkin {

namespace {

QString logName(SavedData data)
{
    switch (data) {
    case SavedData::Settings:
        return QStringLiteral("the preferences");
    case SavedData::Chats:
        return QStringLiteral("the chats");
    case SavedData::Routines:
        return QStringLiteral("the routines");
    case SavedData::Memory:
        return QStringLiteral("the memory files");
    case SavedData::Suggestions:
        return QStringLiteral("the suggestions");
    case SavedData::Connectors:
        return QStringLiteral("the connectors");
    }
    return {};
}

} // namespace

SaveRetry::SaveRetry(Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_data(dependencies.data)
    , m_interval(config.interval)
    , m_retry(dependencies.sleeper ? *dependencies.sleeper : m_systemSleeper, config.interval,
          std::move(dependencies.save), this)
{
}

void SaveRetry::settle(const DataFile::WriteResult& result)
{
    QMetaObject::invokeMethod(this, [this, result] { act(result); });
}

void SaveRetry::act(const DataFile::WriteResult& result)
{
    if (result) {
        m_retry.cancel();
        if (m_logged.isEmpty())
            return;
        m_logged.clear();
        qCInfo(Log::general()).noquote()
            << QStringLiteral("Saving %1 works again: %2 is written").arg(logName(m_data), result.path);
        Q_EMIT recovered(m_data);
        return;
    }
    if (!m_logged.contains(result.error)) {
        m_logged.insert(result.error);
        qCCritical(Log::general()).noquote()
            << QStringLiteral("Saving %1 to %2 failed: %3. The file keeps what it held; what Velkin holds is "
                              "saved at the next change, and every %4 s until it works")
                   .arg(logName(m_data), result.path, result.reason())
                   .arg(std::chrono::duration_cast<std::chrono::seconds>(m_interval).count());
    }
    // Saves that keep failing try again on the first wait's schedule; a
    // change meanwhile saves on its own.
    if (!m_retry.isPending())
        m_retry.schedule();
    Q_EMIT failed({ m_data, result.path, result.error });
}

} // namespace velkin
