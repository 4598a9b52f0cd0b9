/*
 * Holds the card's draft, messages and description, and signals only the group that really
 * changed, so that writing back an equal value from a view stops there.
 */
#include "SettingsPages/CustomCardPresenter.h"

namespace velkin {

void CustomCardPresenter::show(std::optional<CustomConnectorDraft> draft, std::optional<QUuid> editing)
{
    // Both comparisons need the old values, so they come before the assignments; the signals
    // follow once both members are new.
    const bool cardChange = draft.has_value() != m_draft.has_value() || editing != m_editing;
    const bool draftChange = draft != m_draft;
    m_draft = std::move(draft);
    m_editing = editing;
    if (cardChange)
        Q_EMIT cardChanged();
    if (draftChange)
        Q_EMIT draftChanged();
    setErrors({});
}

void CustomCardPresenter::setErrors(Errors errors)
{
    if (errors == m_errors)
        return;
    m_errors = std::move(errors);
    Q_EMIT errorsChanged();
}

void CustomCardPresenter::describe(Description description)
{
    if (description == m_description)
        return;
    m_description = std::move(description);
    Q_EMIT descriptionChanged();
}

void CustomCardPresenter::setIsCommand(bool command)
{
    if (!m_draft || m_draft->isCommand == command)
        return;
    m_draft->isCommand = command;
    Q_EMIT draftChanged();
}

// The member pointer lets one setter serve all five text fields.
void CustomCardPresenter::setField(QString CustomConnectorDraft::*field, const QString& value)
{
    if (!m_draft || (*m_draft).*field == value)
        return;
    (*m_draft).*field = value;
    Q_EMIT draftChanged();
}

} // namespace velkin
