#pragma once

#include "Core/Contracts/ScreenCapturing.h"

namespace velkin {

// The screen capture of a Wayland session that offers no desktop portal to
// take the screen through: Xwayland shows an X program only the X windows
// on a black root, never the screen the user sees, so no picture is taken
// and every capture throws ScreenUnseen.
class UnseenScreenCapture final : public ScreenCapturing {
public:
    QCoro::Task<QList<DisplayCapture>> captureAllDisplays() override;
};

} // namespace velkin
