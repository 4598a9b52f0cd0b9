/*
 * Reads a remembered element again, and gives its text only while its application is in front and
 * a fresh search still finds that same element focused.
 */
#include "Input/AccessibleFocusedField.h"

namespace velkin {

AccessibleFocusedField::AccessibleFocusedField(FocusedFieldReader::Dependencies dependencies, qint32 pid,
    AccessibleObject element)
    : m_dependencies(std::move(dependencies))
    , m_pid(pid)
    , m_element(std::move(element))
{
}

QCoro::Task<std::optional<FieldText>> AccessibleFocusedField::read()
{
    // Copied: the field may go while the question is out.
    const FocusedFieldReader::Dependencies dependencies = m_dependencies;
    const AccessibleObject element = m_element;
    const std::optional<qint32> pid = dependencies.frontProcess();
    if (pid != m_pid)
        co_return std::nullopt;
    const AccessibleFocus::Search search = co_await dependencies.accessibility->focusedElement(*pid);
    // A failed search has no element, so it differs from the remembered one and ends here too.
    if (search.element != element)
        co_return std::nullopt;
    const std::optional<FieldText> text = co_await dependencies.accessibility->text(element);
    co_return text;
}

} // namespace velkin
