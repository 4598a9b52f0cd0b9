#pragma once

#include "Core/Contracts/ScreenCapturing.h"

#include <chrono>

namespace velkin {

class Clock;
class Sleeper;

struct ScreenCaptureServiceConfig {
    // The longest wait between two looks at the screen while it still
    // shows the application's windows: it is looked at again as soon as
    // anything is drawn on it, which X's Damage extension reports, and after
    // this where nothing is.
    std::chrono::milliseconds settle { 50 };
    // How long the screen is given to be drawn without them (by a
    // compositing manager, or by the programs whose windows they covered)
    // before what it still shows of them is painted over.
    std::chrono::milliseconds redrawLimit { 1000 };
};

// Shows the model every screen: one picture per QScreen, without the
// application's own windows and without the pointer, scaled so that its
// longer side is 1280 pixels (as it is grabbed), encoded as JPEG off the
// main thread (every screen at once) and labelled with which screen it is.
// The screen under the pointer comes first. Runs on the main thread between
// its waits; keeps no state, so calls may overlap.
//
// The windows are cut out of the screen for the picture, and the screens
// are grabbed (in one read of them all through memory shared with the X
// server) once the places where the windows lay no longer show them:
// those places are looked at again each time the screen is drawn on (X's
// Damage extension), and every `settle` where nothing is reported. After
// `redrawLimit` what the screen still shows of them is painted over (and
// logged): they never reach the model.
class ScreenCaptureService final : public ScreenCapturing {
public:
    using Config = ScreenCaptureServiceConfig;

    struct Dependencies {
        Sleeper& sleeper;
        Clock& clock;
    };

    explicit ScreenCaptureService(Dependencies dependencies, Config config = {});

    // Throws ScreenCaptureError: "No display available for capture" without
    // a screen, "Failed to capture any screen" when no picture could be
    // encoded, and a failed screen's own error (nothing is returned then). A
    // screen without area is left out, as is one whose picture cannot be
    // encoded; the others keep their positions in the labels.
    QCoro::Task<QList<DisplayCapture>> captureAllDisplays() override;

private:
    Dependencies m_dependencies;
    Config m_config;
};

} // namespace velkin
