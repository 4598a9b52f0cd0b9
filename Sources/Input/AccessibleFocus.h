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
        // Why a search has no answer, as opposed to answering that nothing
        // of the application has the focus.
        enum class Failure {
            None,
            // The application is not on the accessibility bus, or the bus
            // is not there.
            CannotAsk,
            // The application was asked and did not answer in time: it
            // hangs.
            NoAnswer,
        };

        std::optional<AccessibleObject> element;
        Failure failure = Failure::None;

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
