#pragma once

#include "Core/Dictation/FieldText.h"
#include "Desktop/AccessibleObject.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace velkin {

// What the focused field reader asks of the desktop's accessibility
// interface. Every answer is bounded in time; an application that does not
// answer gives a failure, never a wait without end.
class AccessibleFocus {
public:
    // What the search for an application's focused element found.
    struct Search {
        std::optional<AccessibleObject> element;
        // The application could not be asked or did not answer in time, as
        // opposed to answering that nothing of it has the focus.
        bool failed = false;

        bool operator==(const Search&) const = default;
    };

    virtual ~AccessibleFocus() = default;

    // The element of the process's application that has the keyboard focus.
    virtual QCoro::Task<Search> focusedElement(qint32 pid) = 0;
    // Whether the element is a password field; nothing when that cannot be
    // told.
    virtual QCoro::Task<std::optional<bool>> isSecure(AccessibleObject element) = 0;
    // The element's text and caret (FieldTextReading); nothing when it has
    // no text, cannot be read or is too long to read.
    virtual QCoro::Task<std::optional<FieldText>> text(AccessibleObject element) = 0;
};

} // namespace velkin
