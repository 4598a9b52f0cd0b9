/*
 * Keeps the card's state and derives the vault rows from it, marking the selected vault and
 * shortening paths under the home folder. A closed card has no rows.
 */
#include "SettingsPages/ObsidianCardPresenter.h"

#include "Core/Support/HomePath.h"

namespace velkin {

ObsidianCardPresenter::ObsidianCardPresenter(QString homeFolder, QObject* parent)
    : QObject(parent)
    , m_homeFolder(std::move(homeFolder))
    , m_vaults(makeVaultRows(this))
{
}

ObsidianCardPresenter::~ObsidianCardPresenter() = default;

QAbstractItemModel* ObsidianCardPresenter::vaults() const
{
    return m_vaults.get();
}

void ObsidianCardPresenter::setState(std::optional<ObsidianCardState> state)
{
    if (state == m_state)
        return;
    m_state = std::move(state);
    QList<VaultRow> rows;
    if (m_state) {
        for (const ObsidianVaultChoice& vault : m_state->vaults)
            rows.append({ vault, vault.path == m_state->selected, HomePath::abbreviated(vault.path, m_homeFolder) });
    }
    // The rows are replaced before the signal, so its listeners find state and list in agreement.
    m_vaults->setRows(rows);
    Q_EMIT cardChanged();
}

} // namespace velkin
