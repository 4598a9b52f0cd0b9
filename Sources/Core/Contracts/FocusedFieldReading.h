#pragma once

#include "Core/Contracts/FocusedField.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace velkin {

// Finds the focused text field of the front application, for the dictation
// corrections watcher. Password fields are never returned, nor read.
class FocusedFieldReading {
public:
    virtual ~FocusedFieldReading() = default;

    // The focused field, already read once successfully; null when there is
    // no front application, no focused element, a password field, or a field
    // that cannot be read.
    virtual QCoro::Task<std::shared_ptr<FocusedField>> focusedField() = 0;
};

} // namespace velkin
