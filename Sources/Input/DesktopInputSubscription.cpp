/*
 * Connects a monitor's handlers once the input opens and takes them off again; a repeated start or
 * stop changes nothing. Stopping leaves the input itself open.
 */
#include "Input/DesktopInputSubscription.h"

#include "Core/Support/Log.h"
#include "Input/DesktopInput.h"

namespace velkin {

DesktopInputSubscription::DesktopInputSubscription(DesktopInput& input, QObject& monitor, Texts texts)
    : m_input(input)
    , m_monitor(monitor)
    , m_texts(std::move(texts))
{
}

bool DesktopInputSubscription::start(const std::function<void(DesktopInput&)>& connect)
{
    if (m_isListening)
        return true;
    if (!m_input.open()) {
        if (const QString reason = m_input.unavailableReason(); reason != m_lastReason) {
            m_lastReason = reason;
            qCWarning(Log::input()).noquote() << m_texts.failure + QStringLiteral(": ") + reason;
        }
        return false;
    }
    connect(m_input);
    m_isListening = true;
    // Forgotten on success, so that the same reason is logged again if a later start fails.
    m_lastReason.clear();
    if (!m_texts.started.isEmpty())
        qCInfo(Log::input()).noquote() << m_texts.started;
    return true;
}

void DesktopInputSubscription::stop()
{
    if (!m_isListening)
        return;
    // Finds the connections by their receiver, so handlers must be connected with the monitor as
    // receiver.
    QObject::disconnect(&m_input, nullptr, &m_monitor, nullptr);
    m_isListening = false;
}

} // namespace velkin
