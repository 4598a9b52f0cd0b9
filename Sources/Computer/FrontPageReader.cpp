/*
 * Takes the process's focused window, searches it for a web area and keeps that area's address
 * when it parses as an absolute URL, falling back to the title alone.
 */
#include "Computer/FrontPageReader.h"

#include "Computer/PageWalk.h"

#include <algorithm>

namespace velkin {

QCoro::Task<FrontPageReader::Page> FrontPageReader::frontPage(qint32 pid)
{
    // Set before the windows are listed, so a slow listing leaves less of the 500 ms for the walk.
    const QDateTime deadline = m_clock.now().addMSecs(timeLimit.count());
    const QList<AccessibilityWindow> windows = co_await m_tree.windows(pid);
    const auto window = std::find_if(windows.begin(), windows.end(),
        [](const AccessibilityWindow& candidate) { return candidate.isFocused; });
    if (window == windows.end())
        co_return Page {};
    Page page { std::nullopt, window->title };
    const Clock& clock = m_clock;
    const PageWalk::Expired expired = [&clock, deadline] { return clock.now() >= deadline; };
    const auto area = co_await PageWalk::webArea(m_tree, window->node, expired);
    if (!area)
        co_return page;
    if (const auto address = co_await m_tree.documentAddress(*area)) {
        const QUrl url(*address, QUrl::StrictMode);
        // "example.com" parses as a valid but relative URL, so the scheme test drops it.
        if (url.isValid() && !url.scheme().isEmpty())
            page.url = url;
    }
    co_return page;
}

} // namespace velkin
