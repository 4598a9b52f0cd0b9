#pragma once

#include "Core/Contracts/FocusedFieldReading.h"

#include <QList>

namespace velkin {

// A field that answers its readings in order, then nothing (as a field the
// focus has left).
class FakeFocusedField final : public FocusedField {
public:
    QList<std::optional<FieldText>> readings;
    int reads = 0;

    QCoro::Task<std::optional<FieldText>> read() override
    {
        ++reads;
        co_return readings.isEmpty() ? std::nullopt : readings.takeFirst();
    }
};

// Hands out `field` on every call; null means no focused field.
class FakeFocusedFieldReading final : public FocusedFieldReading {
public:
    std::shared_ptr<FakeFocusedField> field;
    int calls = 0;

    QCoro::Task<std::shared_ptr<FocusedField>> focusedField() override
    {
        ++calls;
        co_return std::shared_ptr<FocusedField>(field);
    }
};

} // namespace velkin
