#pragma once

#include "Connectors/BrowserOpening.h"

namespace velkin {

class DesktopOpener;

// The user's default browser for a connector's sign-in, reached through the
// application's one desktop opener.
class DesktopBrowser final : public BrowserOpening {
public:
    explicit DesktopBrowser(const DesktopOpener& desktop);

    // A refusal is logged by the opener; the sign-in then waits for a
    // redirect that never comes, until its time limit.
    QCoro::Task<void> open(QUrl url) override;

private:
    const DesktopOpener& m_desktop;
};

} // namespace velkin
