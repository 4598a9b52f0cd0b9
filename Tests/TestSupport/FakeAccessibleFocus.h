/*
 * Stands in for the accessibility focus lookup: a test presets the three answers, and the pids and
 * elements asked about are logged in call order.
 */
#pragma once

#include "Input/AccessibleFocus.h"

#include <QList>

namespace velkin {

// Answers every question with what the test set, and keeps the questions.
class FakeAccessibleFocus final : public AccessibleFocus {
public:
    Search search;
    std::optional<bool> secure = false;
    std::optional<FieldText> fieldText;

    QList<qint32> searched;
    QList<AccessibleObject> textReads;

    QCoro::Task<Search> focusedElement(qint32 pid) override
    {
        searched.append(pid);
        // Returns a copy, since co_return could move the member out and leave the next call an
        // emptied answer.
        co_return Search(search);
    }

    // Leaves no record, unlike the other two questions.
    QCoro::Task<std::optional<bool>> isSecure(AccessibleObject) override { co_return std::optional<bool>(secure); }

    QCoro::Task<std::optional<FieldText>> text(AccessibleObject element) override
    {
        textReads.append(element);
        co_return std::optional<FieldText>(fieldText);
    }
};

} // namespace velkin
