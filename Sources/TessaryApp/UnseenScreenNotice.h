#pragma once

#include "Core/Contracts/ScreenCapturing.h"

#include <functional>
#include <memory>

namespace velkin {

// The screen capture as the turns use it: where this desktop shows no
// picture of the screen (ScreenUnseen), the user is told so by a notice
// that says why and what to do, once, and the capture fails as before.
class UnseenScreenNotice final : public ScreenCapturing {
public:
    struct Dependencies {
        ScreenCapturing& capture;
        // Shows the notice, saying whether the user refused to share the
        // screen; whether it could be shown now (a notice that cannot is
        // tried again at the next unseen capture).
        std::function<bool(bool sharingRefused)> tell;
    };

    explicit UnseenScreenNotice(Dependencies dependencies);

    QCoro::Task<QList<DisplayCapture>> captureAllDisplays() override;

private:
    Dependencies m_dependencies;
    // Kept by every capture under way, which may end after this object.
    std::shared_ptr<bool> m_told = std::make_shared<bool>(false);
};

} // namespace velkin
