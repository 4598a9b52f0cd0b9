#include "SettingsPages/ObsidianCardPresenter.h"

namespace velkin {

ObsidianCardPresenter::ObsidianCardPresenter(QObject* parent)
    : QObject(parent)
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
            rows.append({ vault, vault.path == m_state->selected });
    }
    m_vaults->setRows(rows);
    Q_EMIT cardChanged();
}

} // namespace velkin
