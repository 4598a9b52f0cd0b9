#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace velkin {

// What became of the system's prompt after a first request, judged from
// which application is in front, tick by tick: the user went on to the
// settings application, dismissed the prompt, or no prompt came at all.
struct AlertWatch {
    enum class Outcome { SettingsOpened, Dismissed, NoAlert };

    // The settings application's identifier, as the desktop reports the front application.
    static QString settingsBundleID();

    std::optional<QString> frontmostAtRequest;
    QDateTime requestedAt;
    // Set once another application (or none) replaced the one in front at
    // the request: taken to be the prompt.
    std::optional<std::optional<QString>> alertApp;

    bool operator==(const AlertWatch&) const = default;

    static AlertWatch started(std::optional<QString> frontmost, QDateTime at) { return { std::move(frontmost), std::move(at), {} }; }

    // Called once per tick; may record the prompt's application.
    std::optional<Outcome> observe(const std::optional<QString>& frontmost, const QDateTime& at);
};

} // namespace velkin
