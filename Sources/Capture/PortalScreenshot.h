#pragma once

#include <QDBusConnection>
#include <QImage>

#include <QCoro/QCoroTask>

#include <chrono>

namespace velkin {

// A picture of the whole desktop through the desktop portal's screenshot
// (org.freedesktop.portal.Screenshot), where a desktop offers no screen
// cast: taken without a dialog (not interactive), handed over as a file
// the portal wrote for the request, which is read and removed. Main thread.
namespace PortalScreenshot {

// Whether the session bus's desktop portal offers screenshots.
QCoro::Task<bool> isOffered(QDBusConnection bus, std::chrono::milliseconds callTimeout);
// The desktop as it is now, every screen at its place in the desktop's
// layout; throws ScreenUnseen saying why where the portal fails, refuses
// or gives no picture that reads.
QCoro::Task<QImage> take(QDBusConnection bus, std::chrono::milliseconds callTimeout);

} // namespace PortalScreenshot

} // namespace velkin
