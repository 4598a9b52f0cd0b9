#pragma once

#include <QString>

#include <optional>

namespace velkin {

// The app an acting run works in.
struct ActTarget {
    // The app's display name.
    QString name;
    std::optional<QString> bundleID;

    bool operator==(const ActTarget&) const = default;

    // What the app is looked up by: the bundle identifier when there is one.
    QString query() const;

    // Nothing for an app that is not a regular app, for this product's own
    // app, and for an app with neither name nor bundle identifier.
    static std::optional<ActTarget> candidate(const std::optional<QString>& name,
        const std::optional<QString>& bundleID, bool isRegular, bool isTessary);

    // The frontmost app's candidate unless the frontmost app is this
    // product's own; otherwise the last other app that was frontmost.
    static std::optional<ActTarget> choose(const std::optional<ActTarget>& frontmost, bool frontmostIsTessary,
        const std::optional<ActTarget>& lastOther);
};

} // namespace velkin
