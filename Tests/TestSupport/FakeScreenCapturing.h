#pragma once

#include "Core/Contracts/ScreenCapturing.h"

#include <exception>

namespace velkin {

// Gives `captures` on every call, or throws `failure`.
class FakeScreenCapturing final : public ScreenCapturing {
public:
    QList<DisplayCapture> captures;
    std::exception_ptr failure;
    int calls = 0;

    QCoro::Task<QList<DisplayCapture>> captureAllDisplays() override;
};

} // namespace velkin
