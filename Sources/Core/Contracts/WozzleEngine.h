#pragma once

#include "Core/Wozzles/WozzleRunRequest.h"
#include "Core/Contracts/WozzleRunning.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace velkin {

// Starts the outside agent program for one run. Used from the main thread.
class WozzleEngine {
public:
    virtual ~WozzleEngine() = default;

    // Returns as soon as the program runs; the run goes on in the background.
    // Throws WozzleEngineError.
    virtual QCoro::Task<std::shared_ptr<WozzleRunning>> start(WozzleRunRequest request) = 0;
};

} // namespace velkin
