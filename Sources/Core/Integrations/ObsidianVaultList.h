#pragma once

#include "Core/Integrations/ObsidianVaultChoice.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Obsidian's own list of the vaults it knows, a JSON file in its config
// folder.
namespace velkin::ObsidianVaultList {

// Where the list may be, in the order to try: the config folder
// (`configHome`, normally $XDG_CONFIG_HOME or ~/.config), then the Flatpak
// and Snap installs' folders under `home`.
QStringList candidatePaths(const QString& home, const QString& configHome);

// The vaults of the file, latest first; nothing when the bytes are not a
// vault list.
std::optional<QList<ObsidianVaultChoice>> parse(QByteArrayView bytes);

} // namespace velkin::ObsidianVaultList
