#include "Core/Integrations/ObsidianVaultListFile.h"

#include "Core/Integrations/ObsidianVaultList.h"
#include "Core/Integrations/VaultFile.h"

#include <QDir>
#include <QFileInfo>

namespace velkin {

ObsidianVaultListFile ObsidianVaultListFile::forCurrentUser()
{
    const QString home = QDir::homePath();
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG base-directory rules ignore a relative value.
    if (configHome.isEmpty() || !QDir::isAbsolutePath(configHome))
        configHome = home + QStringLiteral("/.config");
    return ObsidianVaultListFile(ObsidianVaultList::candidatePaths(home, configHome));
}

std::optional<QList<ObsidianVaultChoice>> ObsidianVaultListFile::read() const
{
    for (const auto& path : m_candidates) {
        // The list may be a link (dotfile managers make them); its target is
        // read, still only as a regular file.
        const QString real = QFileInfo(path).canonicalFilePath();
        if (real.isEmpty())
            continue;
        const auto contents = VaultFile::read(real, sizeLimit);
        if (!contents || contents->truncated)
            continue;
        if (auto vaults = ObsidianVaultList::parse(contents->bytes))
            return vaults;
    }
    return std::nullopt;
}

} // namespace velkin
