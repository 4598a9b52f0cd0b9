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

    QCoro::Task<QList<DisplayCapture>> captureAllDisplays() override
    {
        ++calls;
        if (failure)
            std::rethrow_exception(failure);
        // A copy: co_return moves from a member it is given.
        co_return QList<DisplayCapture>(captures);
    }
};

} // namespace velkin
