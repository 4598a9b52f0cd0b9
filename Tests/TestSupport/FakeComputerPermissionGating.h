/*
 * Keeps each permission answer as a chat ID and allow flag, in call order, repeats included.
 */
#pragma once

#include "Core/Contracts/ComputerPermissionGating.h"

#include <QList>

namespace velkin {

class FakeComputerPermissionGating final : public ComputerPermissionGating {
public:
    QList<QPair<QUuid, bool>> answers;

    void answer(const QUuid& chatID, bool allow) override { answers.append({ chatID, allow }); }
};

} // namespace velkin
