/*
 * Keeps each chat's yes or no in call order, repeats included, and acts on none of them.
 */
#pragma once

#include "Core/Contracts/AppActionGating.h"

#include <QList>
#include <QPair>

namespace velkin {

class FakeAppActionGating final : public AppActionGating {
public:
    QList<QPair<QUuid, bool>> answers;

    void answer(const QUuid& chatID, bool allow) override { answers.append({ chatID, allow }); }
};

} // namespace velkin
