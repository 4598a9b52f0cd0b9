/*
 * The stream coroutine owns copies of its arguments, so later changes to the provider's fields
 * leave it alone.
 */
#include "TestSupport/FakeLanguageModelProvider.h"

namespace velkin {

QCoro::AsyncGenerator<QString> FakeLanguageModelProvider::stream(QStringList pieces, std::exception_ptr failure)
{
    for (QString piece : pieces)
        co_yield std::move(piece);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace velkin
