#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace velkin {

// One web address at which an app guide applies: a host, maybe under a path.
struct SitePattern {
    // Lowercase. "*." in front covers the rest and every subdomain of it; "*"
    // alone covers any host. A host without "*." covers its subdomains too.
    QString host;
    // A prefix that begins with "/" and has no trailing "/"; absent when the
    // pattern covers the whole host.
    std::optional<QString> path;

    // Reads the written form, "host" or "host/path", in any letter case and
    // with or without trailing slashes.
    explicit SitePattern(QStringView text);

    // The written form back, lowercase and without a trailing slash.
    QString text() const;

    // Only http and https addresses with a host can match; the path must equal
    // ours or continue it after a "/".
    bool matches(const QUrl& address) const;

    bool operator==(const SitePattern&) const = default;
};

size_t qHash(const SitePattern& pattern, size_t seed = 0);

} // namespace velkin
