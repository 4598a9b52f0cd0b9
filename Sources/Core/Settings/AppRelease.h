#pragma once

#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace velkin {

// The product's web links and support address, as the release document names
// them.
struct AppLinks {
    std::optional<QUrl> whatsNew;
    std::optional<QUrl> whatsApp;
    std::optional<QUrl> reddit;
    // The recipient of the problem-report mail.
    std::optional<QString> support;

    bool operator==(const AppLinks&) const = default;

    // Every link absent: what the settings show before the document arrives.
    static AppLinks empty() { return {}; }
};

// What the server publishes about the newest release of the application.
struct AppRelease {
    std::optional<QString> latestVersion;
    // The only thing an update check compares.
    std::optional<qint64> latestBuild;
    std::optional<QUrl> downloadURL;
    AppLinks links;

    bool operator==(const AppRelease&) const = default;

    // The answer of an update check.
    struct Answer {
        struct Available {
            QString version;
            qint64 build = 0;
            std::optional<QUrl> downloadURL;
            bool operator==(const Available&) const = default;
        };
        struct UpToDate {
            bool operator==(const UpToDate&) const = default;
        };
        // Fetching the release failed; set by the caller, never by answer().
        struct Failed {
            bool operator==(const Failed&) const = default;
        };

        std::variant<Available, UpToDate, Failed> value;

        bool operator==(const Answer&) const = default;
    };

    // Tolerant: only text that is not a JSON object gives nothing; a member
    // that is missing or unusable leaves its field empty. Web addresses must
    // be http or https.
    static std::optional<AppRelease> decode(QByteArrayView data);

    // Up to date unless the server names a build newer than `currentBuild`;
    // version texts are never compared.
    Answer answer(qint64 currentBuild) const;
};

} // namespace velkin
