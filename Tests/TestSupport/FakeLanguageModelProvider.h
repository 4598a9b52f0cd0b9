#pragma once

#include "Core/Contracts/LanguageModelProvider.h"

#include <QList>
#include <QStringList>

#include <exception>

namespace velkin {

// Streams `pieces` for every request, then ends, or throws `failure` after
// the pieces.
class FakeLanguageModelProvider final : public LanguageModelProvider {
public:
    QStringList pieces;
    std::exception_ptr failure;
    QList<LanguageModelRequest> requests;

    QCoro::AsyncGenerator<QString> streamResponse(LanguageModelRequest request) override
    {
        requests.append(std::move(request));
        return stream(pieces, failure);
    }

private:
    static QCoro::AsyncGenerator<QString> stream(QStringList pieces, std::exception_ptr failure);
};

} // namespace velkin
