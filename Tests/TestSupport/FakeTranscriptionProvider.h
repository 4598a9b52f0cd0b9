#pragma once

#include "Core/Contracts/TranscriptionProvider.h"
#include "TestSupport/FakeTranscriptionSession.h"

#include <QList>
#include <QString>

#include <exception>
#include <memory>

namespace velkin {

// Opens a fresh FakeTranscriptionSession per call, each with `transcript`,
// or throws `failure`.
class FakeTranscriptionProvider final : public TranscriptionProvider {
public:
    QString transcript;
    std::exception_ptr failure;
    // Every session opened, oldest first.
    QList<std::shared_ptr<FakeTranscriptionSession>> sessions;

    QCoro::Task<std::shared_ptr<TranscriptionSession>> startSession() override;
};

} // namespace velkin
