#include "TessaryApp/Composition.h"

#include "Core/Support/Log.h"
#include "Core/Support/ProcessHeap.h"
#include "Desktop/CompositorWatch.h"
#include "Onboarding/Intro/IntroFlow.h"
#include "Onboarding/Intro/IntroWindowController.h"
#include "Onboarding/Permissions/PermissionFlow.h"
#include "Onboarding/Permissions/PermissionPanelWindowController.h"
#include "Onboarding/Permissions/ScrimController.h"

#include <QTemporaryFile>
#include <QTimer>

namespace velkin {

namespace {

// A moment after the last flow of the first run stopped: the fades of its
// cards and of the scrim (under a second) are over, and a flow that hands
// over to the next one (the intro to the set-up, the set-up to the tour,
// the tour to home's walk) has done so.
constexpr int firstRunSettles = 3000;

} // namespace

void Composition::releaseFirstRunSoon()
{
    QTimer::singleShot(firstRunSettles, this, [this] { releaseFirstRunIfOver(); });
}

// The intro and the permission set-up with their windows, the scrim's panes
// (hidden, one over each screen) and the tour's video file are made again on
// their next use (the sign-in card after signing out, the set-up for a
// permission revoked, the tour replayed from the settings); kept, they and
// the views' compiled files would stay for the rest of the process. The
// tour stays: the voice turns report to it for the life of the process, and
// it holds no window once it is over.
void Composition::releaseFirstRunIfOver()
{
    if (isOnboarding() || (m_scrim && m_scrim->isUp()))
        return;
    if (!m_intro && !m_introWindows && !m_permissions && !m_scrim && !m_introVideo)
        return;
    // Each flow before the windows it presents with, the permission panel's
    // before the scrim it holds.
    m_intro.reset();
    m_introWindows.reset();
    m_compositor.reset();
    m_permissions.reset();
    m_permissionWindows.reset();
    m_introVideo.reset();
    m_scrim.reset();
    m_views.trimComponentCache();
    // What the windows freed would otherwise stay with the process as free
    // memory of its heaps.
    ProcessHeap::returnFreedMemory();
    qCInfo(Log::session()).noquote() << QStringLiteral("First run's windows let go");
}

} // namespace velkin
