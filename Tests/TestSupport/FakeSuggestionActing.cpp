/*
 * Records each revision whatever `revises` then answers.
 */
#include "TestSupport/FakeSuggestionActing.h"

namespace velkin {

QCoro::Task<bool> FakeSuggestionActing::revise(QUuid cardID, QString change)
{
    revisions.append(qMakePair(cardID, std::move(change)));
    co_return revises;
}

} // namespace velkin
