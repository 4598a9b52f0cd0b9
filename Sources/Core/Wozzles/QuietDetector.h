#pragma once

#include "Core/Wozzles/QuietDetecting.h"

#include <functional>

namespace velkin {

// Combines four yes-or-no probes of the system; the probes that ask the
// operating system are made elsewhere. Each read asks the probes anew.
class QuietDetector : public QuietDetecting {
public:
    struct Probes {
        // Another process records from an audio input.
        std::function<bool()> microphoneInUse;
        // A camera runs for some process.
        std::function<bool()> cameraInUse;
        std::function<bool()> screenSharing;
        // A Focus (do-not-disturb mode) is on.
        std::function<bool()> focused;
    };

    explicit QuietDetector(Probes probes);

    // The first probe that answers yes decides; the rest are not asked.
    bool isQuiet() const override;
    // A Focus alone never makes it quiet.
    bool isQuietIgnoringFocus() const override;

private:
    Probes m_probes;
};

} // namespace velkin
