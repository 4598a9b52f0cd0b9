#pragma once

#include "Core/Contracts/WozzleEngine.h"
#include "TestSupport/FakeWozzleRunning.h"

#include <QList>

#include <exception>
#include <memory>

namespace velkin {

// Starts a FakeWozzleRunning per request, or throws `failure` (a
// WozzleEngineError in most tests).
class FakeWozzleEngine final : public WozzleEngine {
public:
    std::exception_ptr failure;
    QList<WozzleRunRequest> requests;
    // Every run started, oldest first.
    QList<std::shared_ptr<FakeWozzleRunning>> runs;

    QCoro::Task<std::shared_ptr<WozzleRunning>> start(WozzleRunRequest request) override;
};

} // namespace velkin
