#pragma once

#include "Core/Dictation/FieldText.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace velkin {

// The text field that had the keyboard focus when it was found, read afresh
// on every call. Used from the main thread; each read is bounded by a short
// time-out, so an application that hangs makes it answer nothing.
class FocusedField {
public:
    virtual ~FocusedField() = default;

    // The field's text and caret now; nothing when the user switched to
    // another application, the focus moved to another element, or the field
    // cannot be read (or is too long to read).
    virtual QCoro::Task<std::optional<FieldText>> read() = 0;
};

} // namespace velkin
