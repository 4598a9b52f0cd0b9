#pragma once

#include <QString>
#include <QStringView>

#include <map>
#include <mutex>
#include <optional>

namespace velkin {

// The names of the apps this machine adds to the server's catalogue: one
// entry per custom connector, plus the Obsidian toolkit while a vault is
// chosen. The connector management swaps in the whole map whenever they
// change; any thread may read it.
class AppDirectory {
public:
    using Names = std::map<QString, QString>;

    AppDirectory() = default;
    AppDirectory(const AppDirectory&) = delete;
    AppDirectory& operator=(const AppDirectory&) = delete;

    // The one directory of the process, empty until first replaced.
    static AppDirectory& shared();

    void replace(Names names);

    // The name stored for exactly this slug (case and spacing count).
    std::optional<QString> name(const QString& slug) const;
    // The input trimmed and lower-cased, when that is a stored slug.
    std::optional<QString> exactSlug(QStringView input) const;
    // The slug that a spoken or typed app name or slug denotes: an equal
    // slug, or a name or slug equal to it in letters and digits alone. Among
    // several matches the smallest slug wins.
    std::optional<QString> slug(QStringView app) const;
    // The longest slug whose upper-cased form and "_" begin the upper-cased
    // action name.
    std::optional<QString> app(QStringView action) const;

private:
    Names snapshot() const;

    mutable std::mutex m_lock;
    Names m_names;
};

} // namespace velkin
