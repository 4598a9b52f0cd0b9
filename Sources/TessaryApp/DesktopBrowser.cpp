/*
 * Passes a sign-in page to the desktop opener and finishes at once, ignoring its answer.
 */
#include "TessaryApp/DesktopBrowser.h"

#include "TessaryApp/DesktopOpener.h"

namespace velkin {

DesktopBrowser::DesktopBrowser(const DesktopOpener& desktop)
    : m_desktop(desktop)
{
}

QCoro::Task<void> DesktopBrowser::open(QUrl url)
{
    m_desktop.open(url);
    co_return;
}

} // namespace velkin
