/*
 * Stores the sharing choice and logs that hiding windows is impossible whenever hiding is asked
 * for; no window is touched.
 */
#include "Platform/WindowSharing.h"

#include "Core/Support/Log.h"

namespace velkin {

WindowSharing::WindowSharing(bool isShared)
    : m_isShared(isShared)
{
}

QString WindowSharing::unavailableReason()
{
    return QStringLiteral("Not available on this desktop: on X11 any program can record every window, so Velkin "
                          "can't keep its windows out of screen recordings.");
}

void WindowSharing::install()
{
    m_installed = true;
    report();
}

void WindowSharing::set(bool isShared)
{
    const bool changed = isShared != m_isShared;
    m_isShared = isShared;
    // Before install() a change is only stored, and install() then reports it. Afterwards, setting
    // false twice logs once.
    if (changed && m_installed)
        report();
}

void WindowSharing::report() const
{
    if (!m_isShared)
        qCInfo(Log::panel()) << "This desktop cannot keep the application's windows out of screen recordings; they stay visible to them.";
}

} // namespace velkin
