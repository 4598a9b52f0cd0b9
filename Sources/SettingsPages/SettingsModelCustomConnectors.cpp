// The Integrations page's custom connectors: their rows, the card that adds
// or edits one, and the connector hub's changes.
#include "SettingsPages/SettingsModel.h"

#include "Core/HomeLayout/ScreenReaderNotes.h"
#include "Core/Integrations/IntegrationRules.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Text.h"

#include <QPointer>

namespace velkin {

// The three fields are stored before the refreshes because customRow, customFailure and
// describeCustomCard read them back instead of taking arguments. The card is described last so
// that one already open picks up a new failure reason or changed renames.
void SettingsModel::localChanged(const QList<CustomConnector>& connectors, const QList<LocalToolkitEntry>& toolkits,
                                 const std::optional<QString>& obsidianPath)
{
    m_customConnectors = connectors;
    m_localToolkits = toolkits;
    m_obsidianPath = obsidianPath;
    refreshCustomRows();
    refreshIntegrationRows();
    describeCustomCard();
}

QAbstractItemModel* SettingsModel::shownCustomConnectorRows() const
{
    return &m_rows->custom;
}

QList<CustomConnector> SettingsModel::shownCustomConnectors() const
{
    // The filter runs on the trimmed query, so one made of spaces alone shows the full list. Query
    // and fields are both lowercased: "  Git " finds a connector whose name or detail holds "git"
    // in any case.
    const QString query = Text::trimmedWhitespace(m_integrationQuery).toLower();
    if (query.isEmpty())
        return m_customConnectors;
    QList<CustomConnector> shown;
    for (const CustomConnector& connector : m_customConnectors) {
        if (connector.name.toLower().contains(query) || connector.detail().toLower().contains(query))
            shown.append(connector);
    }
    return shown;
}

// Connectors and toolkit entries arrive as separate lists, joined here by slug. The first match
// wins, and a connector can be without an entry, which callers must handle.
std::optional<LocalToolkitEntry> SettingsModel::localEntry(const CustomConnector& connector) const
{
    for (const LocalToolkitEntry& entry : m_localToolkits) {
        if (entry.slug == connector.slug)
            return entry;
    }
    return std::nullopt;
}

IntegrationRowDisplay SettingsModel::customRow(const CustomConnector& connector) const
{
    const std::optional<LocalToolkitEntry> entry = localEntry(connector);
    // A connector without an entry yet is shown as being checked, with no tools, instead of as a
    // failure.
    if (!entry)
        return IntegrationRules::customRow({ LocalToolStatus::Checking {} }, 0);
    return IntegrationRules::customRow(entry->status, entry->tools.size());
}

std::optional<QString> SettingsModel::customFailure(const CustomConnector& connector) const
{
    const std::optional<LocalToolkitEntry> entry = localEntry(connector);
    if (!entry)
        return std::nullopt;
    // Just two statuses yield a message: a failure brings its own reason, and a rejected token
    // gets fixed text. The rest, and a missing entry, give nothing, which the card turns into an
    // empty string.
    if (const auto* failed = std::get_if<LocalToolStatus::Failed>(&entry->status.value))
        return failed->reason;
    if (entry->status.is<LocalToolStatus::TokenRejected>())
        return IntegrationRules::refusedKey.toString();
    return std::nullopt;
}

void SettingsModel::refreshCustomRows()
{
    QList<CustomRow> rows;
    for (const CustomConnector& connector : shownCustomConnectors())
        rows.append({ connector, customRow(connector), customFailure(connector) });
    m_rows->custom.setRows(rows);
}

std::optional<CustomConnector> SettingsModel::customConnector(const QString& id) const
{
    // Text that is not a UUID parses to the null UUID, so a malformed id finds nothing unless a
    // connector itself carries the null id.
    const QUuid uuid(id);
    for (const CustomConnector& connector : m_customConnectors) {
        if (connector.id == uuid)
            return connector;
    }
    return std::nullopt;
}

void SettingsModel::openAddCustomConnector()
{
    if (!signedIn())
        return;
    // The missing id marks the card as adding; runSubmitCustomCard later reads it to choose
    // between adding and saving.
    m_customCard->show(CustomConnectorDraft(), std::nullopt);
    describeCustomCard();
}

void SettingsModel::editCustomConnector(const QString& id)
{
    const std::optional<CustomConnector> connector = customConnector(id);
    if (!connector)
        return;
    m_customCard->show(CustomConnectorDraft::editing(*connector), connector->id);
    describeCustomCard();
}

void SettingsModel::pressCustomConnectorSecondary(const QString& id)
{
    editCustomConnector(id);
}

void SettingsModel::pressCustomConnector(const QString& id)
{
    if (const std::optional<CustomConnector> connector = customConnector(id))
        detach(runPressCustom(*connector), this);
}

// The connector is taken by value because pressCustomConnector's own copy is gone once that call
// returns, while this coroutine may still be waiting on the sign-in.
QCoro::Task<void> SettingsModel::runPressCustom(CustomConnector connector)
{
    const std::optional<LocalToolkitEntry> entry = localEntry(connector);
    // A press during a running sign-in is dropped so that it doesn't start another. A connector
    // waiting for sign-in starts one, and in the remaining states, or with no entry, the press
    // opens the card for editing.
    if (entry && entry->status.is<LocalToolStatus::SigningIn>())
        co_return;
    if (entry && entry->status.is<LocalToolStatus::SignIn>()) {
        co_await m_effects.signInCustomConnector(connector.id);
        co_return;
    }
    m_customCard->show(CustomConnectorDraft::editing(connector), connector.id);
    describeCustomCard();
}

void SettingsModel::closeCustomCard()
{
    m_customCard->show(std::nullopt, std::nullopt);
    describeCustomCard();
}

void SettingsModel::describeCustomCard()
{
    // A connector removed while its card is open leaves a card that reads
    // as adding one.
    const std::optional<QUuid> id = m_customCard->editingID();
    const std::optional<CustomConnector> edited
        = id ? customConnector(id->toString(QUuid::WithoutBraces)) : std::nullopt;
    if (!edited) {
        m_customCard->describe({ IntegrationRules::addTitle.toString(), {}, {} });
        return;
    }
    const std::optional<LocalToolkitEntry> entry = localEntry(*edited);
    // The saved key itself isn't passed here: hasAPIKey merely selects a placeholder. Renames are
    // worked out against the full toolkit list, so they can change when another toolkit does, and
    // stay empty until this connector has an entry.
    m_customCard->describe({ edited->name, customFailure(*edited).value_or(QString()),
        edited->hasAPIKey ? IntegrationRules::savedKeyPlaceholder.toString() : QString(),
        entry ? IntegrationRules::renamedActions(LocalToolNaming::renamed(*entry, m_localToolkits)) : QString(), true });
}

void SettingsModel::cancelCustomCard()
{
    closeCustomCard();
}

void SettingsModel::submitCustomCard()
{
    detach(runSubmitCustomCard(), this);
}

QCoro::Task<void> SettingsModel::runSubmitCustomCard()
{
    // The draft and the id are copied into the coroutine before the card closes, since closing
    // replaces both in the card while the effects still need them.
    const std::optional<CustomConnectorDraft> draft = m_customCard->draft();
    if (!draft)
        co_return;
    const std::optional<QUuid> editing = m_customCard->editingID();
    QStringList otherNames;
    for (const CustomConnector& connector : m_customConnectors) {
        // The connector's own name is left out, so saving it under an unchanged name is no clash.
        // When adding, the id is empty and differs from each connector's id, so all the names
        // count.
        if (connector.id != editing)
            otherNames.append(connector.name);
    }
    CustomCardPresenter::Errors errors = draft->errors(otherNames);
    if (!errors.isEmpty()) {
        // With errors the card stays open, holding the draft, and nothing reaches the effects.
        m_customCard->setErrors(std::move(errors));
        co_return;
    }
    // Closed before the wait, so that a second press cannot save it twice.
    closeCustomCard();
    if (editing) {
        co_await m_effects.saveCustomConnector(*editing, *draft);
        co_return;
    }
    // The model can be destroyed while the add is awaited; the QPointer then reads null and the
    // signal is skipped. The save branch needs no such guard, as it touches no member after its
    // wait.
    QPointer guard { this };
    co_await m_effects.addCustomConnector(*draft);
    if (guard)
        Q_EMIT noted(ScreenReaderNotes::connectorAdded(draft->name));
}

void SettingsModel::removeEditedCustomConnector()
{
    detach(runRemoveEditedCustom(), this);
}

QCoro::Task<void> SettingsModel::runRemoveEditedCustom()
{
    // A card that is adding has no id, so there is nothing to remove. The id is read before
    // closing, which clears it.
    const std::optional<QUuid> editing = m_customCard->editingID();
    if (!editing)
        co_return;
    closeCustomCard();
    co_await m_effects.removeCustomConnector(*editing);
}

} // namespace velkin
