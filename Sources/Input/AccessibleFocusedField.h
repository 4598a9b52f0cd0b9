#pragma once

#include "Core/Contracts/FocusedField.h"
#include "Input/FocusedFieldReader.h"

namespace velkin {

// The field that had the focus in one application when it was found; every
// read checks that the same application is in front and the same element
// still has the focus before reading its text.
class AccessibleFocusedField final : public FocusedField {
public:
    AccessibleFocusedField(FocusedFieldReader::Dependencies dependencies, qint32 pid, AccessibleObject element);

    QCoro::Task<std::optional<FieldText>> read() override;

private:
    FocusedFieldReader::Dependencies m_dependencies;
    qint32 m_pid;
    AccessibleObject m_element;
};

} // namespace velkin
