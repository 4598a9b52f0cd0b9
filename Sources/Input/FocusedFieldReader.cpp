/*
 * Goes from the front process to its focused element, and reads the text only once the element is
 * known not to be a password field. focusedField() and focusedText() both run find() and keep one
 * half of its result, while frontFocus() stops after the search and turns its outcome into advice
 * for a paste.
 */
#include "Input/FocusedFieldReader.h"

#include "Input/AccessibleFocusedField.h"

namespace velkin {

FocusedFieldReader::FocusedFieldReader(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
{
}

QCoro::Task<std::shared_ptr<FocusedField>> FocusedFieldReader::focusedField()
{
    const std::optional<Found> found = co_await find();
    co_return found ? found->field : std::shared_ptr<FocusedField>();
}

QCoro::Task<std::optional<QString>> FocusedFieldReader::focusedText()
{
    const std::optional<Found> found = co_await find();
    co_return found ? std::optional(found->text.text) : std::nullopt;
}

QCoro::Task<std::optional<FocusedFieldReader::Found>> FocusedFieldReader::find()
{
    // Copied: the reader may go while the question is out.
    const Dependencies dependencies = m_dependencies;
    const std::optional<qint32> pid = dependencies.frontProcess();
    if (!pid)
        co_return std::nullopt;
    const AccessibleFocus::Search search = co_await dependencies.accessibility->focusedElement(*pid);
    if (!search.element)
        co_return std::nullopt;
    // A field whose kind cannot be told is not read either.
    const std::optional<bool> secure = co_await dependencies.accessibility->isSecure(*search.element);
    if (secure.value_or(true))
        co_return std::nullopt;
    auto field = std::make_shared<AccessibleFocusedField>(dependencies, *pid, *search.element);
    // This checks the front application and the focus afresh, so a focus that moved during the
    // password question gives nothing, as does an element without readable text.
    const std::optional<FieldText> first = co_await field->read();
    if (!first)
        co_return std::nullopt;
    Found found { std::move(field), *first };
    co_return found;
}

QCoro::Task<FrontFocus> FocusedFieldReader::frontFocus()
{
    const Dependencies dependencies = m_dependencies;
    const std::optional<qint32> pid = dependencies.frontProcess();
    if (!pid)
        co_return FrontFocus::None;
    const AccessibleFocus::Search search = co_await dependencies.accessibility->focusedElement(*pid);
    switch (search.failure) {
    case AccessibleFocus::Search::Failure::None:
        // A missing element means that nothing has the focus only in this case; a failed search
        // lacks one too.
        co_return search.element ? FrontFocus::Focused : FrontFocus::None;
    case AccessibleFocus::Search::Failure::CannotAsk:
        co_return FrontFocus::Focused;
    case AccessibleFocus::Search::Failure::NoAnswer:
        co_return FrontFocus::Hung;
    }
    co_return FrontFocus::Focused;
}

} // namespace velkin
