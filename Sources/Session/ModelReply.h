#pragma once

#include "Core/Contracts/LanguageModelProvider.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Error.h"
#include "Core/Support/Sleeper.h"

#include <QString>
#include <QStringView>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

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

// One step of a loop that talks to the user: the reply, or the reason to
// give up with.
struct StepReply {
    // Empty without a reply.
    QString text;
    // "I took too long to think" past the limit, "something went wrong on
    // my end" when the model failed.
    std::optional<QStringView> stuckReason;
};

// `collect`, its failures turned into the reasons a loop gives up with; a
// failure of the model is logged after `loop` ("Acting: the model failed:
// ..."). Once `cancel` is cancelled there is neither text nor reason.
QCoro::Task<StepReply> step(std::shared_ptr<LanguageModelProvider> provider, LanguageModelRequest request,
    Sleeper& sleeper, std::chrono::milliseconds limit, CancelToken cancel, QString loop);

// What asking for one step of a runner's loop came to.
struct StepAnswer {
    // The reply to act on; nothing when the loop ends.
    std::optional<QString> text;
    // Why the loop gives up; nothing when the run was cancelled.
    std::optional<QStringView> stuckReason;
};

// Asks for one step with `asking` unless `cancel` is cancelled already, and
// checks it again once the reply is in: a run cancelled before or during
// the question gets neither text nor reason, whatever the model said.
QCoro::Task<StepAnswer> askUnlessCancelled(CancelToken cancel, std::function<QCoro::Task<StepReply>()> asking);

} // namespace ModelReply

} // namespace velkin
