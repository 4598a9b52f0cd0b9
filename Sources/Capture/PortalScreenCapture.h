#pragma once

#include "Capture/PortalScreenCast.h"
#include "Core/Contracts/ScreenCapturing.h"

#include <QDBusConnection>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velkin {

class Clock;
class Sleeper;

struct PortalScreenCaptureConfig {
    // The longest wait between two looks at the frames while they still
    // show the application's windows: a look comes as soon as a frame does.
    std::chrono::milliseconds settle { 50 };
    // How long the desktop is given, from the stream's start, to draw a
    // frame without the windows before what it still shows of them is
    // painted over; and to give a picture of every screen at all.
    std::chrono::milliseconds redrawLimit { 1000 };
    std::chrono::milliseconds frameLimit { 3000 };
    PortalScreenCast::Config portal;
};

// The screen capture of a Wayland session, whose Xwayland shows an X
// program nothing but the X windows: every screen through the desktop
// portal's screen cast, one PipeWire stream per monitor, kept only for the
// capture, or through its screenshot where it offers no screen cast. The
// user chooses the screens once in the desktop's dialog; the restore token
// the portal gives is kept for the next start, which asks nothing.
//
// The application's windows are cut out first (as on X11) and the frames
// (or screenshots) looked at until one the desktop drew without them
// comes; after `redrawLimit` what they still show of them is painted over.
// Each is the screen whose place in the desktop's layout it has, scaled,
// encoded and labelled as the X11 capture does. Throws ScreenUnseen where
// the portal is missing, fails or is refused, or gives no readable picture
// (a black one is none). Once the user refused to share the screens, it
// asks no more while the program runs.
class PortalScreenCapture final : public ScreenCapturing {
public:
    using Config = PortalScreenCaptureConfig;

    struct Dependencies {
        Sleeper& sleeper;
        Clock& clock;
        QDBusConnection bus;
        std::function<std::optional<QString>()> restoreToken;
        std::function<void(std::optional<QString>)> keepRestoreToken;
    };

    explicit PortalScreenCapture(Dependencies dependencies, Config config = {});

    QCoro::Task<QList<DisplayCapture>> captureAllDisplays() override;

private:
    Dependencies m_dependencies;
    Config m_config;
    // Why the user refused, once they did; kept by every capture under way,
    // which may end after this object.
    std::shared_ptr<std::optional<QString>> m_refused = std::make_shared<std::optional<QString>>();
};

} // namespace velkin
