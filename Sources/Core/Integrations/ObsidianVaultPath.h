#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <variant>

namespace velkin {

// Where a vault-relative path lies on disk. The path comes from a model, so
// it is resolved one component at a time from the vault's real folder with
// lstat: ".." at the top, a NUL, a hidden component, or a link that leads
// out of the vault are refused, and nothing is followed blindly.
class ObsidianVaultPath {
public:
    // The path names something on disk; `real` has every link resolved and
    // lies inside the vault.
    struct Found {
        QString real;
    };
    // Part of the path does not exist: `folder` is the real folder reached
    // last, `missing` the components below it, in order. `blocked` when a
    // component on the way is not a folder, `dangling` when the first
    // missing component is a link to nothing.
    struct Missing {
        QString folder;
        QStringList missing;
        bool blocked = false;
        bool dangling = false;
    };
    // The refusal to send back (outside the vault, or hidden).
    struct Refused {
        QString text;
    };
    using Resolution = std::variant<Found, Missing, Refused>;

    // `root` must be the vault folder's canonical path.
    explicit ObsidianVaultPath(QString root);

    const QString& root() const { return m_root; }

    Resolution resolve(QStringView relative) const;

    // The path relative to the root, for a real path inside it.
    QString relative(const QString& real) const;

private:
    bool isInside(const QString& real) const;

    QString m_root;
};

} // namespace velkin
