#pragma once

#include "Core/Integrations/ObsidianCardState.h"
#include "SettingsPages/SettingsRows.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace velkin {

// The Obsidian card: the vaults Obsidian knows (and the one in use), which
// one is selected, and whether Obsidian's list was found. Only the settings
// model changes it.
class ObsidianCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Obsidian card belongs to the settings model.")

    Q_PROPERTY(bool open READ isOpen NOTIFY cardChanged)
    Q_PROPERTY(bool listFound READ listFound NOTIFY cardChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY cardChanged)
    Q_PROPERTY(QString selectedPath READ selectedPath NOTIFY cardChanged)
    Q_PROPERTY(QAbstractItemModel* vaults READ vaults CONSTANT)

public:
    // Paths inside `homeFolder` are shown from "~".
    explicit ObsidianCardPresenter(QString homeFolder, QObject* parent = nullptr);
    ~ObsidianCardPresenter() override;

    const std::optional<ObsidianCardState>& state() const { return m_state; }
    void setState(std::optional<ObsidianCardState> state);

    bool isOpen() const { return m_state.has_value(); }
    bool listFound() const { return m_state && m_state->listFound; }
    bool canSave() const { return m_state && m_state->canSave(); }
    QString selectedPath() const { return m_state ? m_state->selected.value_or(QString()) : QString(); }
    QAbstractItemModel* vaults() const;

Q_SIGNALS:
    void cardChanged();

private:
    QString m_homeFolder;
    std::optional<ObsidianCardState> m_state;
    std::unique_ptr<RecordListModel<VaultRow>> m_vaults;
};

} // namespace velkin
