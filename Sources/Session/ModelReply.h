#pragma once

#include "Core/Contracts/LanguageModelProvider.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Error.h"
#include "Core/Support/Sleeper.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

namespace velkin {

// A model reply that did not end within its step's time.
class ModelReplyTimeout : public Error {
public:
    ModelReplyTimeout();
};

// One model step of a runner: the request's whole reply, raced against the
// step's time limit.
namespace ModelReply {

// The pieces of the reply joined in order. Throws ModelReplyTimeout when the
// limit passes first, dropping what had arrived, and the stream's error when
// the stream fails first. Once `cancel` is cancelled it ends early with an
// empty text: callers check the token.
QCoro::Task<QString> collect(std::shared_ptr<LanguageModelProvider> provider, LanguageModelRequest request,
    Sleeper& sleeper, std::chrono::milliseconds limit, CancelToken cancel);

} // namespace ModelReply

} // namespace velkin
