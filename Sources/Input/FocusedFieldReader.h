#pragma once

#include "Core/Contracts/FocusedFieldReading.h"
#include "Input/AccessibleFocus.h"
#include "Input/FrontFocus.h"

#include <functional>
#include <memory>

namespace velkin {

// Finds the focused text field of the front application through the
// accessibility interface; password fields are never returned, and their
// text is never asked for. Main thread; every question is bounded in time.
class FocusedFieldReader final : public FocusedFieldReading {
public:
    struct Dependencies {
        // The process of the front application; nothing without one.
        std::function<std::optional<qint32>()> frontProcess;
        std::shared_ptr<AccessibleFocus> accessibility;
    };

    explicit FocusedFieldReader(Dependencies dependencies);

    QCoro::Task<std::shared_ptr<FocusedField>> focusedField() override;

    // The text of the focused field, when it can be read (never a password
    // field's), for the text inserter to see whether its paste landed.
    QCoro::Task<std::optional<QString>> focusedText();

    // Whether the front application has a focused element, for the text
    // inserter. An application that cannot be asked counts as having one,
    // so that the paste is still tried; one that does not answer hangs.
    QCoro::Task<FrontFocus> frontFocus();

private:
    struct Found {
        std::shared_ptr<FocusedField> field;
        FieldText text;
    };

    // The focused field and its text as first read.
    QCoro::Task<std::optional<Found>> find();

    Dependencies m_dependencies;
};

} // namespace velkin
